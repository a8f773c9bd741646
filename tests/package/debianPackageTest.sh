#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The Debian packages, as a user gets them: scripts/make-debs.sh builds
# libzru-dev and zru-demos (and fails on a lintian error); then
#  - their metadata names the packages they need, and the project's version,
#    which the header, the CMake package and zru.pc inside say too;
#  - together they hold exactly what `cmake --install` installs, each file in
#    the package of its component;
#  - the demos' menu entries name programs and icons that the package holds;
#  - each package's copyright is machine-readable, zlib, LICENSE.txt's text;
#  - unpacked into a scratch root (dpkg -x), the development package builds
#    examples/hello with CMake and with make + pkg-config, and both programs
#    export exactly makeApp and my_type.
#
#   debianPackageTest.sh <source dir> <work dir> <c++ compiler>
set -euo pipefail

source=$1 work=$2 cxx=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work"
# The build directory is kept between runs, so only what changed is rebuilt.
rm -rf "$work/out" "$work/root" "$work/staged" "$work/hello-cmake" "$work/hello-make"

"$source/scripts/make-debs.sh" "$work/build" "$work/out" >"$work/make-debs.log" 2>&1 ||
    { cat "$work/make-debs.log" >&2; fail "scripts/make-debs.sh"; }
dev=$(echo "$work"/out/libzru-dev_*_*.deb)
demos=$(echo "$work"/out/zru-demos_*_*.deb)
[[ -f "$dev" && -f "$demos" ]] || fail "no packages in $work/out"
ls -l "$dev" "$demos"
grep '^[EWIO]:' "$work/out/lintian.txt" || true

# --- Metadata.
field() { dpkg-deb -f "$1" "$2"; }
[[ $(field "$dev" Package) == libzru-dev && $(field "$demos" Package) == zru-demos ]] ||
    fail "package names: $(field "$dev" Package), $(field "$demos" Package)"
for need in libglut-dev libglu1-mesa-dev libgl-dev; do
    field "$dev" Depends | grep -qw -- "$need" || fail "libzru-dev does not depend on $need: $(field "$dev" Depends)"
done
# The demos' dependencies come from the libraries the programs load.
for need in libglut3 libglu1-mesa libc6 libstdc++6; do
    field "$demos" Depends | grep -q -- "$need" || fail "zru-demos does not depend on $need: $(field "$demos" Depends)"
done
[[ $(field "$dev" Section) == libdevel && $(field "$demos" Section) == graphics ]] || fail "sections"
# Both packages carry the project's version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/build/CMakeCache.txt")
for deb in "$dev" "$demos"; do
    [[ $(field "$deb" Version) == "$version" ]] || fail "$(basename "$deb") has version $(field "$deb" Version), not $version"
done

# --- Contents: the packages together hold what cmake --install installs.
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort; }
files "$dev" >"$work/dev.files"
files "$demos" >"$work/demos.files"
DESTDIR="$work/staged" cmake --install "$work/build" >/dev/null
(cd "$work/staged" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed.files"
sort "$work/dev.files" "$work/demos.files" | diff -u "$work/installed.files" - >&2 ||
    fail "the packages' files differ from cmake --install's (- installed only, + packaged only)"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for f in usr/include/zru/zru.h usr/lib/$multiarch/libzru.a usr/lib/$multiarch/libzru_launcher.a \
         usr/lib/$multiarch/cmake/zru/zruConfig.cmake usr/lib/$multiarch/cmake/zru/zruAddApp.cmake \
         usr/lib/$multiarch/pkgconfig/zru.pc usr/share/doc/libzru-dev/copyright \
         usr/include/zru/testing.h usr/lib/$multiarch/libzru_testing.a; do
    grep -qx "$f" "$work/dev.files" || fail "libzru-dev lacks $f"
done
# The shipped programs, as the build lists them.
programs=$(cut -d' ' -f1 "$work/build/programs.txt")
[[ -n "$programs" ]] || fail "no programs in $work/build/programs.txt"
for app in $programs; do
    for f in usr/bin/$app usr/share/applications/$app.desktop usr/share/icons/hicolor/scalable/apps/$app.svg; do
        grep -qx "$f" "$work/demos.files" || fail "zru-demos lacks $f"
    done
done

# --- Unpacked into a scratch root.
dpkg -x "$dev" "$work/root"
dpkg -x "$demos" "$work/root"
usr=$work/root/usr
for app in $programs; do
    entry=$usr/share/applications/$app.desktop
    exec=$(sed -n 's/^Exec=//p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [[ -x "$usr/bin/$exec" ]] || fail "$app.desktop runs '$exec', which zru-demos does not hold in /usr/bin"
    [[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "$app.desktop's icon '$icon' is missing"
    grep -qx 'Type=Application' "$entry" && grep -q '^Categories=.*;$' "$entry" ||
        fail "$app.desktop is not an application entry with categories"
done

# Each package's copyright is machine-readable (DEP-5): every file under
# the zlib licence of the zru authors, with LICENSE.txt's text.
sed -n '/^Copyright (c) /,$p' "$source/LICENSE.txt" | tail -n +3 >"$work/licence.expected"
for package in libzru-dev zru-demos; do
    copyright=$usr/share/doc/$package/copyright
    head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$package's copyright is not in the machine-readable format"
    awk '/^Files: \*$/ { files = 1 } files && /^$/ { exit } files' "$copyright" >"$work/files.paragraph"
    grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE.txt")" "$work/files.paragraph" &&
        grep -qx 'License: Zlib' "$work/files.paragraph" ||
        { cat "$copyright" >&2; fail "$package's copyright does not put every file under Zlib, the zru authors"; }
    awk '/^License: Zlib$/ { n++; if (n == 2) { text = 1; next } } text' "$copyright" |
        sed -e 's/^ \.$//' -e 's/^ //' | diff -u "$work/licence.expected" - >&2 ||
        fail "$package's copyright holds another licence text than LICENSE.txt"
done
if grep -E '^[EW]: [^ ]+: .*copyright' "$work/out/lintian.txt"; then fail "lintian objects to the copyright"; fi

# ... and so do the header, the CMake package and zru.pc it holds.
bash "$source/tests/package/versionCheck.sh" "$version" "$usr" "lib/$multiarch" "$cxx"

check_exports() { # <executable>
    python3 "$source/tests/tools/appExports.py" "$1" || fail "$1's exports break the rule"
}
check_exports "$usr/bin/petalDemo"

# CMake: find_package(zru) from the unpacked root.
cmake -S "$source/examples/hello" -B "$work/hello-cmake" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" -DCMAKE_PREFIX_PATH="$usr" \
    -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON >"$work/hello-cmake.log" 2>&1 ||
    { cat "$work/hello-cmake.log" >&2; fail "configuring hello against the unpacked package"; }
found=$(sed -n 's/^zru_DIR:PATH=//p' "$work/hello-cmake/CMakeCache.txt")
[[ "$found" == "$usr/lib/$multiarch/cmake/zru" ]] || fail "find_package(zru) took '$found'"
cmake --build "$work/hello-cmake" >>"$work/hello-cmake.log" 2>&1 ||
    { cat "$work/hello-cmake.log" >&2; fail "building hello with CMake against the unpacked package"; }
check_exports "$work/hello-cmake/hello"

# make and pkg-config from the unpacked root.
mkdir -p "$work/hello-make"
cp "$source/examples/hello/hello.cpp" "$source/examples/hello/Makefile" "$work/hello-make/"
PKG_CONFIG_PATH="$usr/lib/$multiarch/pkgconfig" make -C "$work/hello-make" CXX="$cxx" \
    CXXFLAGS="-Wall -Wextra -Wpedantic -Werror" >"$work/hello-make.log" 2>&1 ||
    { cat "$work/hello-make.log" >&2; fail "building hello with make against the unpacked package"; }
grep -q -- "-I$usr/lib/$multiarch/pkgconfig/../../../include/zru" "$work/hello-make.log" ||
    { cat "$work/hello-make.log" >&2; fail "make did not take the unpacked package's header"; }
check_exports "$work/hello-make/hello"

echo "Debian package test passed"
