#!/usr/bin/env bash
# Sets up what is missing, builds the Jovilabe program (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release --target jovilabe
exec build/release/src/app/jovilabe "$@"
