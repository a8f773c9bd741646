#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Cross-builds the applications for 64-bit Windows with mingw-w64 and checks
# petalDemo.exe's export table.
#
#   scripts/windows-build.sh [build-dir]      (default: build-windows)
#
# Installs what is missing (Debian packages), then:
#  1. builds freeglut.dll, its import library and headers from Debian's
#     freeglut source package into <build-dir>/freeglut, once (nothing of
#     freeglut is kept in the source tree; windows/buildFreeglut.sh);
#  2. configures with cmake/mingw-w64.cmake and builds every application;
#  3. checks petalDemo.exe and every other application built with
#     windows/checkExports.sh: module name
#     "<app>.exe", makeApp as ordinal 1 and my_type as ordinal 2 and nothing
#     else, console subsystem; and with windows/checkManifest.py: a manifest
#     declaring per-monitor DPI awareness;
#  4. checks that no application needs a DLL beyond freeglut.dll, OpenGL, GLU
#     and the system's own, and that freeglut.dll needs only the system's;
#  5. puts freeglut.dll and its licence beside every application;
#  6. packs the programs and the SDK into two zips (windows/makeZips.sh).
# Ends with status 0 only when all of that holds. The tests of the Windows
# build (the export check against wrong tables, an application built against
# the installed cross package) are CTest's, label `windows`:
#   ctest --test-dir build -L windows
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
triplet=x86_64-w64-mingw32

"$root/scripts/ensure-packages.sh" build mingw

# 1. freeglut.dll, built once per build directory from Debian's freeglut
#    source (windows/buildFreeglut.sh); the applications link against its
#    import library and include its headers.
stage=$build/freeglut
"$root/windows/buildFreeglut.sh" "$stage"

# 2. Configure and build.
cmake -S "$root" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DZRU_BUILD_TESTS=OFF \
    -DZRU_WERROR=ON \
    -DGLUT_INCLUDE_DIR="$stage/include" \
    -DGLUT_glut_LIBRARY_RELEASE="$stage/lib/libfreeglut.dll.a"
cmake --build "$build" -j2

exe=$build/petalDemo/petalDemo.exe
[[ -f "$exe" ]] || { echo "windows-build.sh: $exe was not built" >&2; exit 1; }
# Every application built (not the wine prefix's programs, the zips' contents
# or the package test's under the same folder).
mapfile -t apps < <(find "$build" \( -name CMakeFiles -o -path "$stage" -o -path "$build/wine" \
    -o -path "$build/dist" -o -path "$build/package-test" \) -prune -o -name '*.exe' -print | sort)

# 3. The export tables, and the manifest declaring per-monitor DPI awareness.
for app in "${apps[@]}"; do
    OBJDUMP="$triplet-objdump" "$root/windows/checkExports.sh" "$app"
done
python3 "$root/windows/checkManifest.py" "${apps[@]}"

# 4. Imported DLLs: freeglut.dll beside the program, the rest from Windows
#    (freeglut.dll itself needs only Windows' own).
for app in "${apps[@]}" "$stage/bin/freeglut.dll"; do
    unexpected=$("$triplet-objdump" -p "$app" | awk '/DLL Name:/ { print $3 }' |
        grep -v -i -x -E 'freeglut\.dll|opengl32\.dll|glu32\.dll|kernel32\.dll|user32\.dll|gdi32\.dll|advapi32\.dll|winmm\.dll|msvcrt\.dll|ucrtbase\.dll|api-ms-win-crt-[a-z0-9-]+\.dll' || true)
    if [[ -n "$unexpected" ]]; then
        echo "windows-build.sh: $app also needs: $(tr '\n' ' ' <<<"$unexpected")" >&2
        exit 1
    fi
done

# 5. freeglut.dll, with its licence, beside each program, so that the build
#    runs as it is.
for app in "${apps[@]}"; do
    cp "$stage/bin/freeglut.dll" "$(dirname "$app")/"
    cp "$stage/share/doc/freeglut/COPYING" "$(dirname "$app")/freeglut-COPYING.txt"
done

echo "windows-build.sh: built and checked ${apps[*]}"

# 6. The download and the SDK: <build-dir>/dist/zru-<version>-win64.zip and
#    zru-<version>-win64-sdk.zip.
"$root/windows/makeZips.sh" "$build"
