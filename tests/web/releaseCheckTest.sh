#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The installed package's web layer stops the configuration of an
# application when emscripten is another release than the one the layer is
# made for, with a message naming both, and lets the right one through.
#
#   releaseCheckTest.sh <installed package dir (lib/cmake/zru)> <work dir>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
package=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "releaseCheckTest.sh: $1" >&2; cat "$work/$2.log" >&2; exit 1; }
made_for=$(sed -n "s/^ *madeFor: '\([^']*\)',.*/\1/p" "$package/web/glLayer.js")
[[ -n "$made_for" ]] || { echo "releaseCheckTest.sh: no release named in $package/web/glLayer.js" >&2; exit 1; }

# The toolchain file takes the release from the cache when it is given.
for release in 3.1.99 "$made_for"; do
    set +e
    emcmake cmake -S "$root/examples/hello" -B "$work/$release" -DCMAKE_BUILD_TYPE=Release \
        -Dzru_DIR="$package" -DEMSCRIPTEN_VERSION="$release" >"$work/$release.log" 2>&1
    status=$?
    set -e
    if [[ $release == "$made_for" ]]; then
        [[ $status -eq 0 ]] || fail "emscripten $release was refused" "$release"
    else
        [[ $status -ne 0 ]] || fail "emscripten $release was let through" "$release"
        # CMake wraps a message's lines.
        tr -s ' \n' '  ' <"$work/$release.log" |
            grep -q "is made for emscripten $made_for, and this is emscripten '$release'" ||
            fail "no message naming both releases" "$release"
    fi
done
echo "releaseCheckTest.sh: emscripten 3.1.99 refused, $made_for let through"
