#!/usr/bin/env bash
# examples/hello built against the unpacked SDK zip (tests/package/windowsPackageTest.sh,
# which also checks its export table), then run under wine: its window shows,
# the square follows the pointer and Esc ends it with status 0
# (tests/package/helloRun.sh). Run it through tests/tools/xsession.sh --wm
# and wineSession.sh.
#
#   sdkHelloTest.sh <windows build dir> <work dir>
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "$1" && pwd) work=$2
"$root/tests/package/windowsPackageTest.sh" "$build"
mkdir -p "$work"
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$build/package-test/hello/hello.exe" >"$work/hello"
chmod +x "$work/hello"
bash "$root/tests/package/helloRun.sh" "$work/hello" "$work/run"
