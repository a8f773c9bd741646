#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds freeglut.dll for 64-bit Windows from Debian's freeglut source package
# with the project's mingw-w64 toolchain, and installs it into <dir>:
#
#   windows/buildFreeglut.sh <dir>
#
#   <dir>/bin/freeglut.dll            the DLL (libgcc linked in statically)
#   <dir>/lib/libfreeglut.dll.a       its import library
#   <dir>/include/GL/*.h              freeglut's headers
#   <dir>/share/doc/freeglut/COPYING  freeglut's licence, which travels with the DLL
#
# Does nothing when <dir> already holds a finished build. The source is
# fetched through a private apt configuration (deb-src entries for the
# machine's Debian archives, its own index), so the machine's apt
# configuration and state stay as they are, and it is built in a scratch
# folder beside <dir> that is removed however the script ends; <dir> appears
# only once everything has succeeded, so a failure (no network, say) leaves
# no half-built DLL behind.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dest=${1:?usage: buildFreeglut.sh <dir>}
mkdir -p "$(dirname "$dest")"
dest=$(cd "$(dirname "$dest")" && pwd)/$(basename "$dest")
package=freeglut
say() { echo "buildFreeglut.sh: $*" >&2; }

if [[ -f "$dest/source-version" && -f "$dest/bin/freeglut.dll" && -f "$dest/include/GL/glut.h" ]]; then
    exit 0
fi

"$root/scripts/ensure-packages.sh" mingw freeglut-source

# Everything of this build, apt's source index included, lives in a scratch
# folder that is removed on every way out.
work=$(mktemp -d "$(dirname "$dest")/freeglut-build.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Debian's source packages are reachable only through deb-src entries. They are
# made from the deb entries of Debian's own archives and given to apt through
# a private configuration (its own source list, index folder and cache), so
# that nothing of the machine's apt configuration or state changes.
apt_dir=$work/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
{
    # deb822 stanzas of type deb, as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && /debian/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
    done
    # One-line entries, rewritten in deb822 form.
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
        awk '$1 == "deb" && /debian/ {
                 i = 2
                 if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                 printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
                 for (j = i + 2; j <= NF; j++) printf " %s", $j
                 printf "\n\n" }'
} >"$apt_dir/sources.list.d/deb-src.sources"
if ! grep -q '^URIs:' "$apt_dir/sources.list.d/deb-src.sources"; then
    say "found no Debian archive among apt's sources to take $package's source package from"
    exit 1
fi
apt_private=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=$(id -un)")
if ! apt-get "${apt_private[@]}" update -q >"$work/update.log" 2>&1; then
    cat "$work/update.log" >&2
    say "could not fetch the index of Debian's source package '$package': 'apt-get update' of the deb-src entries failed"
    exit 1
fi

# apt-get source unpacks into the current folder.
if ! (cd "$work" && apt-get "${apt_private[@]}" source -q "$package" >"$work/fetch.log" 2>&1); then
    # The index's warnings (an archive out of reach) say why as often as the fetch.
    grep -h '^[EW]: ' "$work/update.log" >&2 || true
    cat "$work/fetch.log" >&2
    say "could not fetch Debian's source package '$package': 'apt-get source $package' failed"
    exit 1
fi
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
[[ -n "$src" && -f "$src/CMakeLists.txt" ]] || { say "'apt-get source $package' gave no CMake source tree"; exit 1; }
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version 2>/dev/null) || version=$(basename "$src")

# The shared library only, no demos; libgcc linked in so that the DLL needs
# nothing beyond Windows' own. Warnings off, errors on: freeglut for Windows
# takes the DISPLAY variable for a device name, and under wine, which passes
# the X display's name on, it warns at every start that the name is bad.
if ! cmake -S "$src" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_PROJECT_INCLUDE="$root/windows/freeglutNoPrefix.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$work/install" \
        -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc \
        -DFREEGLUT_BUILD_SHARED_LIBS=ON \
        -DFREEGLUT_BUILD_STATIC_LIBS=OFF \
        -DFREEGLUT_BUILD_DEMOS=OFF \
        -DFREEGLUT_PRINT_WARNINGS=OFF \
        -DFREEGLUT_PRINT_ERRORS=ON >"$work/configure.log" 2>&1 ||
    ! cmake --build "$work/build" -j2 >"$work/build.log" 2>&1 ||
    ! cmake --install "$work/build" >"$work/install.log" 2>&1; then
    cat "$work"/*.log >&2
    say "building $package $version for Windows failed"
    exit 1
fi
[[ -f "$work/install/bin/freeglut.dll" ]] || { say "the build made no freeglut.dll"; exit 1; }
# GL/glut.h, which the applications include, is installed only where
# freeglut replaces another GLUT; it is the same file on every platform.
[[ -f "$work/install/include/GL/glut.h" ]] || cp "$src/include/GL/glut.h" "$work/install/include/GL/glut.h"
mkdir -p "$work/install/share/doc/freeglut"
cp "$src/COPYING" "$work/install/share/doc/freeglut/COPYING"
echo "$version" >"$work/install/source-version"

rm -rf "$dest"
mv "$work/install" "$dest"
say "built freeglut.dll from Debian's $package $version in $dest"
