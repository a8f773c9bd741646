#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The download is self-contained: zru-<version>-win64.zip, unpacked into an
# empty folder, holds exactly the programs, freeglut.dll, its licence, zru's
# licence and README.txt; petalDemo.exe started from there under wine fills
# the screen and Esc ends it with status 0, quietly. The same folder without
# freeglut.dll does not start (wine's status 53), so nothing else was needed.
# Run it through tests/tools/xsession.sh --wm and wineSession.sh.
#
#   zipTest.sh <windows build dir> <work dir>
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd) work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=zru-$version-win64
zip=$build/dist/$name.zip
[[ -f "$zip" ]] || fail "no zip $zip (scripts/windows-build.sh makes it)"
rm -rf "$work"
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
folder=$work/unpacked/$name

expected=$( (printf '%s\n' README.txt freeglut-COPYING.txt freeglut.dll zru-LICENSE.txt
    sed 's/ .*/.exe/' "$build/programs.txt") | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
found=$(cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
[[ "$found" == "$expected" ]] || fail "the zip's folder holds '$found', expected '$expected'"

# From the unpacked folder, with nothing else on wine's search path.
printf '#!/bin/sh\ncd "%s" && exec wine ./petalDemo.exe "$@"\n' "$folder" >"$work/petalDemo"
chmod +x "$work/petalDemo"
python3 "$here/../e2e/petalDemoTest.py" --exe "$work/petalDemo" \
    FullScreenTest.test_window_titled_zru_fills_the_screen_and_esc_ends_it ||
    fail "petalDemo.exe from the unpacked zip"

# Without its DLL the program cannot start: the zip's freeglut.dll is the one
# that was used.
mkdir -p "$work/noDll"
cp "$folder/petalDemo.exe" "$work/noDll/"
set +e
(cd "$work/noDll" && timeout 60 wine ./petalDemo.exe >"$work/noDll.out" 2>&1)
status=$?
set -e
[[ $status -eq 53 ]] || fail "petalDemo.exe without freeglut.dll ended with status $status, expected 53 (DLL not found)"
echo "zipTest: $name.zip runs from an empty folder; without freeglut.dll the program does not start"
