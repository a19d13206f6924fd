#!/usr/bin/env bash
# Installs, on Debian 12, every package that building, running and testing Jovilabe need,
# skipping those already there, and brings tzdata up to Debian's newest. Uses sudo only when not
# run as root.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev qt6-svg-dev
  # the translations of the windows' texts: Qt Linguist's lupdate and lrelease, and Qt's own
  # texts in Korean (the file dialog's, the message boxes' buttons)
  qt6-l10n-tools qt6-translations-l10n
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the event forecast and the command line: planets and time scales, options, JSON, iCalendar
  liberfa-dev libnova-dev libcli11-dev nlohmann-json3-dev libical-dev
  # ICU, which programs link libical's archive on
  libicu-dev
  # local times: the tz database read by Howard Hinnant's date/tz library
  libhowardhinnant-date-dev
  # running: fonts for the Latin texts and the Korean captions, time zone rules
  fonts-dejavu-core fonts-liberation fonts-nanum tzdata
  # testing: a virtual display, tools to drive and photograph it, and the scripts' Python
  xvfb xauth x11-utils x11-apps xdotool imagemagick python3
  # glibc's locale sources, from which the tests compile a decimal-comma locale
  locales
  # checking the JSON output against its schemas in docs/schema
  python3-jsonschema
  # fitting the moons' correction to JUP365 (scripts/fit_jup365.py)
  python3-numpy
  # the Python module: Debian's Python with its headers, pybind11, pytest, and dh-python to
  # package it
  python3-dev pybind11-dev python3-pytest dh-python
  # fuzzing the text parsers: clang's libFuzzer and its sanitizer runtimes
  clang libclang-rt-14-dev libfuzzer-14-dev
  # packaging and its checks
  dpkg-dev debhelper lintian file desktop-file-utils appstream man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# The time zone rules change several times a year: the tests run on the tz database users
# have, Debian's newest, not on whatever release the machine was made with. So the package
# lists are brought up to date on every run (a few seconds) and tzdata upgraded when it is
# behind.
if ! "${sudo[@]}" apt-get update -q >/dev/null; then
  echo "setup: could not update the package lists; tzdata stays as it is" >&2
fi
if LC_ALL=C apt-cache policy tzdata | awk '/Installed:/ { i = $2 } /Candidate:/ { c = $2 } END { exit !(i != c) }'; then
  missing+=(tzdata)
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: everything needed is installed, tzdata $(dpkg-query -W -f='${Version}' tzdata)"
  exit 0
fi

echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
