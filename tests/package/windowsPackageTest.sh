#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The installed package on the Windows target, as the SDK zip delivers it:
# unpacks <build dir>/dist/zru-<version>-win64-sdk.zip of a finished mingw-w64
# cross-build (scripts/windows-build.sh <build dir>) into an empty folder,
# builds examples/hello against it with find_package(zru) and zru_add_app
# (freeglut's headers and import library from the SDK too),
# and checks hello.exe's export table with windows/checkExports.sh (module
# "hello.exe", makeApp ordinal 1, my_type ordinal 2, nothing else, console
# subsystem). This is the path on which the installed zruAppExports.def is used.
#
# Without that build directory it is skipped (status 77), unless
# ZRU_WINDOWS_REQUIRED=1 (CI sets it after the cross build).
#
#   tests/package/windowsPackageTest.sh <windows build dir>
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
dir=${1:?usage: windowsPackageTest.sh <windows build dir>}
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    echo "no Windows cross build in $dir (scripts/windows-build.sh $dir makes it)"
    [[ "${ZRU_WINDOWS_REQUIRED:-0}" == 1 ]] && exit 1
    echo "skipped"
    exit 77
fi
build=$(cd "$dir" && pwd)
triplet=x86_64-w64-mingw32
work=$build/package-test
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$build/dist/zru-$version-win64-sdk.zip
[[ -f "$zip" ]] || fail "no SDK zip $zip (run scripts/windows-build.sh $build first)"

rm -rf "$work"
mkdir -p "$work/sdk"
(cd "$work/sdk" && cmake -E tar xf "$zip")
sdk=$work/sdk/zru-$version-win64-sdk
[[ -f "$sdk/lib/libfreeglut.dll.a" && -f "$sdk/bin/freeglut.dll" && -f "$sdk/include/GL/glut.h" ]] ||
    fail "the SDK lacks freeglut's import library, DLL or headers"
# The toolchain file confines package searches to the target's root, so the
# package is named by its directory.
cmake -S "$root/examples/hello" -B "$work/hello" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" \
    -Dzru_DIR="$sdk/lib/cmake/zru" \
    -DGLUT_INCLUDE_DIR="$sdk/include" \
    -DGLUT_glut_LIBRARY_RELEASE="$sdk/lib/libfreeglut.dll.a" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configuring examples/hello for Windows"; }
cmake --build "$work/hello" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "building examples/hello for Windows"; }
OBJDUMP="$triplet-objdump" "$root/windows/checkExports.sh" "$work/hello/hello.exe"
python3 "$root/windows/checkManifest.py" "$work/hello/hello.exe" ||
    fail "hello.exe built against the SDK lacks the DPI-awareness manifest"
# Beside its DLL, as the SDK's user would run it.
cp "$sdk/bin/freeglut.dll" "$work/hello/"
echo "windowsPackageTest: hello.exe built against the SDK zip"
