#!/usr/bin/env bash
# Sets up what is missing, builds Jovilabe (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release
exec build/release/src/app/jovilabe "$@"
