#!/usr/bin/env bash
# The program starts without Qt SVG: it needs no libQt6Svg, which the modules that draw SVG
# (the command line's, the plots' SVG module) need instead, loaded when first used.
# Usage: program_libraries_test.sh <readelf> <program> <module drawing SVG>...
set -euo pipefail
readelf=$1 program=$2
shift 2

needed() {
  "$readelf" -d -W "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'
}

if needed "$program" | grep -q '^libQt6Svg'; then
  echo "$program needs Qt SVG:"
  needed "$program"
  exit 1
fi
for module in "$@"; do
  if ! needed "$module" | grep -q '^libQt6Svg'; then
    echo "$module does not need Qt SVG, so it is not what draws the SVG:"
    needed "$module"
    exit 1
  fi
done
echo "$program starts without Qt SVG; $* draw it"
