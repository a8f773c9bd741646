#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# scripts/web-build.sh with a failing toolchain step: it must stop with a
# message naming the step's command, and leave no site behind (not even the
# one an earlier build made).
#
#   buildScriptTest.sh <work dir>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work/bin" "$work/build/site"
echo "an earlier build's page" >"$work/build/site/index.html"
# An emcmake that fails, found before the real one.
printf '#!/bin/sh\necho "emcmake: broken on purpose" >&2\nexit 3\n' >"$work/bin/emcmake"
chmod +x "$work/bin/emcmake"

set +e
PATH="$work/bin:$PATH" "$root/scripts/web-build.sh" "$work/build" >"$work/out.log" 2>&1
status=$?
set -e
fail() { echo "buildScriptTest.sh: $*" >&2; cat "$work/out.log" >&2; exit 1; }
[[ $status -ne 0 ]] || fail "web-build.sh succeeded with a failing emcmake"
grep -q "web-build.sh: failed: configuring with emscripten (emcmake cmake" "$work/out.log" ||
    fail "no message naming the failed command"
[[ ! -e "$work/build/site" && ! -e "$work/build/site.partial" ]] || fail "a site was left behind"
echo "buildScriptTest.sh: web-build.sh stopped (status $status), named the command and left no site"
