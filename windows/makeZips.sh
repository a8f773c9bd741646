#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Packs a finished mingw-w64 cross build (scripts/windows-build.sh) into two
# zips in <build dir>/dist:
#
#   zru-<version>-win64.zip      petalDemo.exe, sketchPad.exe, freeglut.dll,
#                                zru's and freeglut's licences and README.txt:
#                                all that a Windows user needs to run the
#                                programs
#   zru-<version>-win64-sdk.zip  the installed Windows package (headers, the
#                                zru and zru_launcher libraries, the CMake
#                                package) with zru's licence, and freeglut's
#                                import library, headers, DLL and licence
#
#   windows/makeZips.sh <build dir>
#
# Each zip holds one folder of its own name. Prints the zips' paths.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:?usage: makeZips.sh <build dir>}" && pwd)
glut=$build/freeglut
fail() { echo "makeZips.sh: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || fail "no project version in $build/CMakeCache.txt (not a configured build)"
# The shipped programs, as the build lists them: "<name> <folder>" a line.
[[ -f "$build/programs.txt" ]] || fail "no $build/programs.txt (not a configured build)"
exes=()
while read -r name folder; do
    exes+=("$build/$folder/$name.exe")
done <"$build/programs.txt"
for f in "${exes[@]}" "$glut/bin/freeglut.dll" \
    "$glut/lib/libfreeglut.dll.a" "$glut/share/doc/freeglut/COPYING"; do
    [[ -f "$f" ]] || fail "missing $f (run scripts/windows-build.sh $build first)"
done

dist=$build/dist
stage=$dist/stage
rm -rf "$stage"
mkdir -p "$stage"

# The programs.
app=zru-$version-win64
mkdir -p "$stage/$app"
cp "${exes[@]}" "$glut/bin/freeglut.dll" "$stage/$app/"
cp "$glut/share/doc/freeglut/COPYING" "$stage/$app/freeglut-COPYING.txt"
# Windows' own editors expect CRLF line ends.
sed 's/$/\r/' "$root/windows/README.txt" >"$stage/$app/README.txt"
sed 's/$/\r/' "$root/LICENSE.txt" >"$stage/$app/zru-LICENSE.txt"

# The SDK: the installed package, freeglut beside it.
sdk=zru-$version-win64-sdk
cmake --install "$build" --prefix "$stage/$sdk" >/dev/null
mkdir -p "$stage/$sdk/bin" "$stage/$sdk/include/GL" "$stage/$sdk/lib" "$stage/$sdk/share/doc/freeglut" \
    "$stage/$sdk/share/doc/zru"
cp "$root/LICENSE.txt" "$stage/$sdk/share/doc/zru/"
cp "$glut/bin/freeglut.dll" "$stage/$sdk/bin/"
cp "$glut/lib/libfreeglut.dll.a" "$stage/$sdk/lib/"
cp "$glut"/include/GL/*.h "$stage/$sdk/include/GL/"
cp "$glut/share/doc/freeglut/COPYING" "$stage/$sdk/share/doc/freeglut/"

for name in "$app" "$sdk"; do
    rm -f "$dist/$name.zip"
    (cd "$stage" && cmake -E tar cf "$dist/$name.zip" --format=zip -- "$name")
    echo "$dist/$name.zip"
done
rm -rf "$stage"
