#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds the Debian packages libzru-dev and zru-demos from this tree and
# checks them with lintian.
#
#   scripts/make-debs.sh [build dir] [output dir]
#
# Configures a Release build for the prefix /usr (libraries in the multiarch
# directory, e.g. /usr/lib/x86_64-linux-gnu) with Debian's hardening flags,
# builds it, runs CPack's DEB generator into the output dir (default out/)
# and prints lintian's findings; fails when lintian reports an error.
# Build dir default: build-deb/.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-deb}
out=${2:-$root/out}

"$root/scripts/ensure-packages.sh" build debian

# dpkg-buildflags gives what Debian's own packages are built with (fortify,
# stack protector, relro, now); its -g is left out, as the packages carry no
# debugging information.
# hardening=+all adds bindnow (-z now) to the defaults.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flag() { dpkg-buildflags --get "$1" | sed -E 's/(^| )-g( |$)/ /'; }
# The logs stay inside the build folder: nothing lands in the tree beside it.
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DZRU_BUILD_TESTS=OFF -DZRU_BUILD_TEST_APPS=OFF \
    -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" >"$build/configure.log" ||
    { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j 2
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$build/cpack.log") || { cat "$build/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"

debs=("$out"/libzru-dev_*.deb "$out"/zru-demos_*.deb)
ls -l "${debs[@]}"
# lintian refuses to run as root unless told; it reads the packages only.
lintian --info --show-overrides "${debs[@]}" 2>&1 | tee "$out/lintian.txt" | grep -v '^running with root' || true
if grep -q '^E:' "$out/lintian.txt"; then
    echo "make-debs.sh: lintian reports errors" >&2
    exit 1
fi
