#!/usr/bin/env bash
# Validates the installed desktop entry and checks what the menu shows from it: the name, the
# comment in English and Korean, the categories, the command and the icon, which must be
# installed under that name.
# Usage: desktop_entry_test.sh <desktop-file-validate> <prefix> <app id>
set -euo pipefail
validate=$1 prefix=$2 id=$3
entry="$prefix/share/applications/$id.desktop"

fail() {
  echo "$entry: $*"
  exit 1
}

# Errors and warnings fail; hints (such as two main categories) are advice.
report=$("$validate" "$entry" 2>&1) || fail "desktop-file-validate failed: $report"
if grep -E ': (error|warning): ' <<<"$report"; then
  fail "desktop-file-validate complains"
fi

value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Type)" = Application ] || fail "Type is not Application"
[ "$(value Name)" = Jovilabe ] || fail "Name is not Jovilabe"
[ "$(value 'Name\[ko\]')" = "목성의 위성" ] || fail "Name[ko] is not 목성의 위성"
[ -n "$(value Comment)" ] || fail "no Comment"
LC_ALL=C.UTF-8 grep -qP '^Comment\[ko\]=.*[\x{AC00}-\x{D7A3}]' "$entry" ||
  fail "no Korean Comment[ko]"
[ "$(value Exec)" = jovilabe ] || fail "Exec is not jovilabe"
[ "$(value Icon)" = "$id" ] || fail "Icon is not $id"
categories=";$(value Categories)"
for category in Education Science Astronomy; do
  [[ $categories == *";$category;"* ]] || fail "Categories lack $category"
done
for size in 16x16 24x24 32x32 48x48; do
  [ -f "$prefix/share/icons/hicolor/$size/apps/$id.png" ] || fail "icon $size not installed"
done

echo "desktop entry valid: $(value Name) / $(value 'Name\[ko\]'), $categories"
