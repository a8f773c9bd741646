#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# An installed zru (a prefix, an unpacked package or SDK) states one version,
# the project's, everywhere an application or a build tool reads it: the
# macros ZRU_VERSION_MAJOR/MINOR/PATCH of zru.h (checked by compiling
# against them), the CMake package's version file, and zru.pc when present.
#
#   versionCheck.sh <version> <prefix> <lib dir under the prefix> <c++ compiler>
set -euo pipefail
version=$1 prefix=$2 libdir=$3 cxx=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ $version =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || fail "'$version' is not major.minor.patch"
major=${BASH_REMATCH[1]} minor=${BASH_REMATCH[2]} patch=${BASH_REMATCH[3]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The header's macros, as a compiler sees them.
printf '#include <zru.h>\nstatic_assert(ZRU_VERSION_MAJOR == %s && ZRU_VERSION_MINOR == %s && ZRU_VERSION_PATCH == %s, "");\n' \
    "$major" "$minor" "$patch" >"$work/version.cpp"
"$cxx" -std=c++17 -fsyntax-only -I"$prefix/include/zru" -I"$prefix/include" "$work/version.cpp" ||
    fail "zru.h's ZRU_VERSION_MAJOR/MINOR/PATCH are not $version"

# The CMake package's version, as find_package(zru <version> EXACT) asks it.
cat >"$work/version.cmake" <<CMAKE
set(PACKAGE_FIND_VERSION $version)
set(PACKAGE_FIND_VERSION_MAJOR $major)
set(PACKAGE_FIND_VERSION_MINOR $minor)
set(PACKAGE_FIND_VERSION_PATCH $patch)
include("$prefix/$libdir/cmake/zru/zruConfigVersion.cmake")
if(NOT PACKAGE_VERSION STREQUAL "$version" OR NOT PACKAGE_VERSION_EXACT)
    message(FATAL_ERROR "zruConfigVersion.cmake says \${PACKAGE_VERSION}")
endif()
CMAKE
cmake -P "$work/version.cmake" || fail "the CMake package's version is not $version"

# pkg-config's, where the platform has zru.pc.
if [[ -d "$prefix/$libdir/pkgconfig" ]]; then
    pc=$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --modversion zru) ||
        fail "pkg-config finds no zru in $prefix/$libdir/pkgconfig"
    [[ $pc == "$version" ]] || fail "zru.pc says $pc, not $version"
fi
echo "versionCheck: zru.h, the CMake package${pc:+ and zru.pc} in $prefix say $version"
