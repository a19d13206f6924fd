#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of the window: starts the program on a
# private Xvfb display, sets 2010-06-29 17:17 (Seoul time) through the date dialog, when Io
# stands just right of Jupiter's disk, picks the eyepiece's view when one is given, and saves
# the 430 x 104 client area. Then makes EVENTS_OUTPUT (docs/events-window.png), the
# events list of the night of 2026-12-24 from Seoul, a mutual event among its rows, and
# CHART_OUTPUT (docs/images/chart.png), the chart window on that week.
#
#   scripts/screenshot.sh [PROGRAM [OUTPUT [sky|mirrored|turned [EVENTS_OUTPUT [CHART_OUTPUT]]]]]
#
# PROGRAM defaults to the release build, which is made first when it is missing. The README's
# mirrored view is: scripts/screenshot.sh build/release/src/app/jovilabe \
#   docs/screenshot-mirrored.png mirrored
set -euo pipefail
cd "$(dirname "$0")/.."

program="${1:-build/release/src/app/jovilabe}"
output="${2:-docs/screenshot.png}"
view="${3:-sky}"
events_output="${4:-docs/events-window.png}"
chart_output="${5:-docs/images/chart.png}"

if [ $# -eq 0 ] && [ ! -x "$program" ]; then
  cmake --preset release
  cmake --build --preset release --target jovilabe
fi
mkdir -p "$(dirname "$output")" "$(dirname "$events_output")" "$(dirname "$chart_output")"
python3 -B tests/e2e/x11_session.py screenshot "$program" "$output" "$view"
python3 -B tests/e2e/x11_session.py events-screenshot "$program" "$events_output"
exec python3 -B tests/e2e/x11_session.py chart-screenshot "$program" "$chart_output"
