#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# examples/hello, as tests/package/windowsPackageTest.sh built it against the
# unpacked SDK zip (freeglut.dll beside it), run under wine: its window shows,
# the square follows the pointer and Esc ends it with status 0
# (tests/e2e/installedHelloTest.sh). Run it through tests/tools/xsession.sh --wm
# and wineSession.sh.
#
#   sdkHelloTest.sh <windows build dir> <work dir>
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "$1" && pwd) work=$2
exe=$build/package-test/build-hello-windows/hello.exe
[[ -f "$exe" ]] || { echo "FAIL: no $exe (package.windowsPackage builds it)" >&2; exit 1; }
mkdir -p "$work"
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$exe" >"$work/hello"
chmod +x "$work/hello"
bash "$root/tests/e2e/installedHelloTest.sh" "$work/hello" "$work/run"
