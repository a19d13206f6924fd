#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: its files under /usr, the program
# executable and owned by root, its control fields, its dependencies (the Qt libraries found
# by dpkg-shlibdeps, Qt's platform plugins and the fonts) and that the packaged program
# starts.
# Usage: deb_test.sh <cpack> <dpkg-deb> <build dir> <work dir> <app id> <version>
set -euo pipefail
cpack=$1 dpkg_deb=$2 build=$3 work=$4 id=$5 version=$6

fail() {
  echo "$*"
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb in $work, found ${#debs[@]}"
deb=${debs[0]}
echo "built $(basename "$deb")"

listing=$("$dpkg_deb" -c "$deb")
for path in usr/bin/jovilabe "usr/share/applications/$id.desktop" \
  "usr/share/icons/hicolor/16x16/apps/$id.png" "usr/share/icons/hicolor/24x24/apps/$id.png" \
  "usr/share/icons/hicolor/32x32/apps/$id.png" "usr/share/icons/hicolor/48x48/apps/$id.png" \
  "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/metainfo/$id.metainfo.xml" \
  usr/share/man/man1/jovilabe.1 usr/share/doc/jovilabe/copyright; do
  grep -qE " \./$path\$" <<<"$listing" || fail "the package lacks /$path"
done
grep -qE '^-rwxr-xr-x root/root .* \./usr/bin/jovilabe$' <<<"$listing" ||
  fail "/usr/bin/jovilabe is not an executable owned by root: $(grep bin/jovilabe <<<"$listing")"
if awk '{print $6}' <<<"$listing" | grep -vE '^\./(usr(/.*)?)?$'; then
  fail "the package puts files outside /usr"
fi

field() { "$dpkg_deb" -f "$deb" "$1"; }
[ "$(field Package)" = jovilabe ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Section)" = science ] || fail "Section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "no long description: $description"

depends=$(field Depends)
echo "Depends: $depends"
IFS=',' read -ra items <<<"$depends"
declare -A present=()
for item in "${items[@]}"; do
  item=$(sed -E 's/^ +| +$//g; s/ *\([^)]*\)//g' <<<"$item")
  present[$item]=1
done
for wanted in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 qt6-qpa-plugins \
  "fonts-nanum | fonts-noto-cjk" fonts-liberation fonts-dejavu-core libdate-tz3 tzdata; do
  [ -n "${present[$wanted]:-}" ] || fail "Depends lacks $wanted"
done

# The packaged (stripped) program starts and keeps running until it is stopped (ctest gives it
# the offscreen platform).
"$dpkg_deb" -x "$deb" "$work/root"
status=0
timeout 3 "$work/root/usr/bin/jovilabe" >"$work/run.log" 2>&1 ||
  status=$?
[ $status -eq 124 ] || { cat "$work/run.log"; fail "the packaged program ended with $status"; }
echo "package checked"
