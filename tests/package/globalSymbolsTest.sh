#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The installed libraries define no global symbol outside zru's own names
# (tests/tools/globalSymbols.py): the Linux package installed from the build
# tree; the Windows SDK zip of the cross build and the web build's installed
# package, each when it has been built (required when ZRU_WINDOWS_REQUIRED=1
# or ZRU_WEB_REQUIRED=1).
#
#   globalSymbolsTest.sh <build dir> <work dir> <windows build dir> <web build dir>
set -euo pipefail

build=$1 work=$2 windows=$3 web=$4
check=$(dirname "${BASH_SOURCE[0]}")/../tools/globalSymbols.py

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/linux" >/dev/null
python3 "$check" "$work"/linux/lib*/*.a

sdk=$(ls "$windows"/dist/zru-*-win64-sdk.zip 2>/dev/null | head -n 1 || true)
if [[ -n "$sdk" ]] && command -v x86_64-w64-mingw32-nm >/dev/null; then
    unzip -q "$sdk" -d "$work/windows"
    python3 "$check" --nm x86_64-w64-mingw32-nm $(find "$work/windows" -name 'libzru*.a')
elif [[ "${ZRU_WINDOWS_REQUIRED:-0}" == 1 ]]; then
    echo "FAIL: no Windows SDK zip in $windows/dist (scripts/windows-build.sh makes it)" >&2
    exit 1
else
    echo "the Windows SDK is not checked: no zip in $windows/dist (scripts/windows-build.sh makes it)"
fi

webLibs=$(ls "$web"/prefix/lib*/libzru*.a 2>/dev/null || true)
if [[ -n "$webLibs" ]] && command -v llvm-nm >/dev/null; then
    # shellcheck disable=SC2086 # one word per library
    # The browser's GLUT lacks fonts and glBitmap: the web build's framework
    # brings them, under GLUT's and GL's own names.
    python3 "$check" --nm llvm-nm --gl-api $webLibs
elif [[ "${ZRU_WEB_REQUIRED:-0}" == 1 ]]; then
    echo "FAIL: no web package in $web/prefix (scripts/web-build.sh installs it)" >&2
    exit 1
else
    echo "the web package is not checked: none in $web/prefix (scripts/web-build.sh installs it)"
fi
