#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The installed package on the Windows target, as the SDK zip delivers it:
# unpacks <build dir>/dist/zru-<version>-win64-sdk.zip of a finished mingw-w64
# cross-build (scripts/windows-build.sh <build dir>) into an empty folder,
# builds examples/hello against it with the one command the guide gives (the
# SDK's toolchain file finds zru and freeglut in the SDK), and checks
# hello.exe's export table with windows/checkExports.sh (module
# "hello.exe", makeApp ordinal 1, my_type ordinal 2, nothing else, console
# subsystem). This is the path on which the installed zruAppExports.def is used.
# The SDK carries both licences; configured with the build machine's compiler
# instead, it stops at once with a message naming its toolchain file.
#
# Without that build directory it is skipped (status 77), unless
# ZRU_WINDOWS_REQUIRED=1 (CI sets it after the cross build).
#
#   tests/package/windowsPackageTest.sh <windows build dir>
set -euo pipefail
# shellcheck source=../tools/zruharness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/zruharness.sh"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
dir=${1:?usage: windowsPackageTest.sh <windows build dir>}
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    zru_skip_unless_required ZRU_WINDOWS_REQUIRED "no Windows cross build in $dir (scripts/windows-build.sh $dir makes it)"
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
cmp "$root/LICENSE.txt" "$sdk/share/doc/zru/LICENSE.txt" || fail "the SDK does not carry zru's licence"
# The zips are named with the project's version (found above by it), and the
# SDK's header and CMake package say it too.
[[ -f "$build/dist/zru-$version-win64.zip" ]] || fail "no zru-$version-win64.zip beside the SDK"
bash "$root/tests/package/versionCheck.sh" "$version" "$sdk" lib "$triplet-g++"
[[ -f "$sdk/share/doc/freeglut/COPYING" ]] || fail "the SDK does not carry freeglut's licence"
# The documented command, taken from the guide as it is: the SDK's own
# toolchain file is the one setting it needs. Run where the guide runs it,
# beside a copy of examples/hello.
guide=$root/docs/writing-an-application.md
command=$(grep -E '^cmake .*-DCMAKE_TOOLCHAIN_FILE="\$ZRU_SDK/lib/cmake/zru/mingw-w64\.cmake"$' "$guide") ||
    fail "$guide has no one-line command configuring with the SDK's toolchain file"
[[ $(wc -l <<<"$command") -eq 1 ]] || fail "$guide configures with the SDK's toolchain file in more than one place"
mkdir -p "$work/examples"
cp -r "$root/examples/hello" "$work/examples/"
echo "windowsPackageTest: $command"
(cd "$work" && ZRU_SDK=$sdk CXXFLAGS="-Wall -Wextra -Wpedantic -Werror" bash -euo pipefail -c "$command") \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configuring examples/hello with the SDK's toolchain file"; }
hello=$work/build-hello-windows
cmake --build "$hello" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "building examples/hello for Windows"; }
OBJDUMP="$triplet-objdump" "$root/windows/checkExports.sh" "$hello/hello.exe"
python3 "$root/windows/checkManifest.py" "$hello/hello.exe" ||
    fail "hello.exe built against the SDK lacks the DPI-awareness manifest"
grep -qx "zru_DIR:PATH=$sdk/lib/cmake/zru" "$hello/CMakeCache.txt" &&
    grep -qx "GLUT_glut_LIBRARY_RELEASE:FILEPATH=$sdk/lib/libfreeglut.dll.a" "$hello/CMakeCache.txt" ||
    fail "the application was not built against the SDK's zru and freeglut"
# Beside its DLL, as the SDK's user would run it.
cp "$sdk/bin/freeglut.dll" "$hello/"

# Taking the SDK in changes none of the project's own settings.
cmake -S "$root/tests/package/cleanConsumer" -B "$work/cleanConsumer" \
    -DCMAKE_TOOLCHAIN_FILE="$sdk/lib/cmake/zru/mingw-w64.cmake" \
    -DZRU_APP_SOURCE="$root/examples/hello/hello.cpp" >"$work/cleanConsumer.log" 2>&1 ||
    { cat "$work/cleanConsumer.log" >&2; fail "taking the SDK in changed the project's own settings"; }

# The same SDK with the build machine's compiler stops at find_package(zru),
# naming the toolchain file, before anything else is looked for.
if cmake -S "$work/examples/hello" -B "$work/host" -DCMAKE_PREFIX_PATH="$sdk" >"$work/host.log" 2>&1; then
    fail "configuring against the SDK with the host compiler succeeded"
fi
grep -q "CMAKE_TOOLCHAIN_FILE=$sdk/lib/cmake/zru/mingw-w64.cmake" <(tr -d '\n' <"$work/host.log") ||
    { cat "$work/host.log" >&2; fail "the host compiler's failure does not name the SDK's toolchain file"; }
if grep -E 'Found GLUT|testing is missing' "$work/host.log"; then
    fail "the host compiler's configuration went on past find_package(zru)"
fi
echo "windowsPackageTest: hello.exe built against the SDK zip"
