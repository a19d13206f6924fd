#!/usr/bin/env bash
# Without any display the program says in one line that it needs a graphical session and
# exits with status 1, instead of letting Qt abort.
set -uo pipefail
program="$1"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
  timeout 10 "$program" 2>&1)"
status=$?
fail() {
  echo "FAIL: $*" >&2
  printf '%s\n' "$output" >&2
  exit 1
}
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "not one line"
case "$output" in
  *"needs a graphical session"*"jovilabe --help"*) ;;
  *) fail "the line does not say what is needed" ;;
esac
echo "PASS no display"
