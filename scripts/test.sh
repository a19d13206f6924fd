#!/usr/bin/env bash
# Sets up what is missing, builds Jovilabe and runs every test: the release build (core,
# window and end-to-end tests), then the core tests again under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# No display is needed: window tests use Qt's offscreen platform, end-to-end tests Xvfb.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen

cmake --workflow --preset release
cmake --workflow --preset asan
echo "test: all tests passed"
