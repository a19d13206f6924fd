#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the installed tree: exactly the program,
# its command line's, chart window's and plots' SVG modules, desktop entry, icons, AppStream
# metadata, manual page and licence, the library with its header, pkg-config file and CMake
# package, and the Python module (when built),
# with a program whose command line runs from there, icons of the sizes their folders promise
# and a manual page that man can read.
# Usage: install_tree_test.sh <cmake> <build dir> <prefix> <app id> <module, under the prefix>
#        <libdir, under the prefix> <version> [<Python module, under the prefix>]
set -euo pipefail
cmake=$1 build=$2 prefix=$3 id=$4 module=$5 libdir=$6 version=$7 python=${8:-}

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

expected=$(
  cat <<EOF_LIST | sort
bin/jovilabe
$module
$(dirname "$module")/jovilabe-chart-window.so
$(dirname "$module")/jovilabe-plot-svg.so
share/applications/$id.desktop
share/doc/jovilabe/copyright
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/jovilabe.1
share/metainfo/$id.metainfo.xml
include/jovilabe/jovilabe.hpp
$libdir/libjovilabe.so
$libdir/libjovilabe.so.1
$libdir/libjovilabe.so.$version
$libdir/pkgconfig/jovilabe.pc
$libdir/cmake/Jovilabe/JovilabeConfig.cmake
$libdir/cmake/Jovilabe/JovilabeConfigVersion.cmake
$libdir/cmake/Jovilabe/JovilabeTargets.cmake
$libdir/cmake/Jovilabe/JovilabeTargets-CONFIG.cmake
${python}
EOF_LIST
)
expected=$(grep -v '^$' <<<"$expected")
# The CMake package's file of one configuration is named after it (release, none ...).
actual=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' |
  sed -E 's/JovilabeTargets-[a-z]+\.cmake$/JovilabeTargets-CONFIG.cmake/' | sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from the expected list (- expected, + installed):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

fail() {
  echo "$*"
  exit 1
}

[ -x "$prefix/bin/jovilabe" ] || fail "bin/jovilabe is not executable"
file -b "$prefix/bin/jovilabe" | grep -q '^ELF' || fail "bin/jovilabe is not an ELF program"
# The installed program finds the installed module, not the one in the build tree.
version=$("$prefix/bin/jovilabe" --version 2>&1) || fail "the installed command line failed: $version"
[[ $version == "jovilabe "* ]] || fail "the installed command line said: $version"

for size in 16 24 32 48; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  kind=$(file -b "$icon")
  [[ $kind == "PNG image data, $size x $size, "* ]] || fail "$icon: $kind"
done
svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
grep -q '<svg' "$svg" || fail "$svg holds no SVG"

page="$prefix/share/man/man1/jovilabe.1"
lexgrog "$page" | grep -q '"jovilabe - ' || fail "the manual page's NAME section is not readable"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the manual page: $warnings"

echo "installed tree: $(wc -l <<<"$expected") files as expected, icons and manual page readable"
