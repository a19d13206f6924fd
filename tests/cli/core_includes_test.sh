#!/bin/sh
# The command line reaches the forecast through the library's public API (jovilabe/jovilabe.hpp):
# no source of src/cli includes a header of the core (src/clock, src/ephemeris, src/events,
# src/sky) but those still to be moved onto it, listed here. Fails when another file includes
# one, and when a listed file no longer does (then it leaves the list).
#
#   core_includes_test.sh SOURCE_DIR
set -eu
cli="$1/src/cli"
still="curve_command.cpp"
found=$(cd "$cli" && grep -l '^#include "\(clock\|ephemeris\|events\|sky\)/' -- *.cpp *.hpp |
  sort | tr '\n' ' ')
expected=$(printf '%s\n' $still | sort | tr '\n' ' ')
if [ "$found" != "$expected" ]; then
  echo "src/cli files that include a core header: $found"
  echo "expected only: $expected"
  exit 1
fi
