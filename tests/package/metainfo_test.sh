#!/usr/bin/env bash
# Validates the installed AppStream metadata, alone and together with the installed desktop
# entry and icons, and checks the fields that software centres show: the id and launchable,
# the home page the build configured, a screenshot, a description, the licence and the rating.
# Usage: metainfo_test.sh <appstreamcli> <prefix> <app id> <home page>
set -euo pipefail
appstreamcli=$1 prefix=$2 id=$3 home=$4
metainfo="$prefix/share/metainfo/$id.metainfo.xml"

fail() {
  echo "$metainfo: $*"
  exit 1
}

"$appstreamcli" validate --no-net --explain "$metainfo" || fail "appstreamcli validate failed"
"$appstreamcli" validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree failed"

has() { grep -qF -- "$1" "$metainfo" || fail "lacks $1"; }
has "<id>$id</id>"
has "<launchable type=\"desktop-id\">$id.desktop</launchable>"
has "<url type=\"homepage\">$home</url>"
has "<project_license>MIT</project_license>"
has "<content_rating type=\"oars-1.1\""
has "<description>"
grep -qE "<image>$home/[^<]+\.png</image>" "$metainfo" ||
  fail "no screenshot image under the home page $home"
[ -f "$prefix/share/applications/$id.desktop" ] || fail "the launchable desktop entry is missing"

echo "metainfo valid, home page $home"
