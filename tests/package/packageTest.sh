#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Installs the framework from a finished build tree into a staging prefix,
# moves that prefix elsewhere, and builds applications outside the tree
# against it with find_package(zru) and zru_add_app:
#  - examples/hello (the README's and the guide's example, exactly those files) builds with
#    warnings as errors and exports exactly makeApp and my_type;
#  - a module without my_type is refused at link time;
#  - zru taken in with add_subdirectory needs neither GoogleTest nor Python;
#  - with a linker that cannot export by name, zru_add_app stops and says so;
#  - zru.pc: examples/hello/Makefile builds it with the same exports, and a
#    plain compiler line refuses a module lacking either name, naming it;
#  - nothing installed refers back to the source or build tree;
#  - zru.h's version macros, the CMake package and zru.pc state the project's
#    version (versionCheck.sh);
#  - taking zru in sets no CMAKE_* variable and no directory-wide option in
#    the consuming project (tests/package/cleanConsumer);
#  - the README and the docs quote the tree's files as they are;
#  - hello's tests, built with the installed test kit (zru_add_app_test), pass
#    by calls and by pixels; without GoogleTest, zru_add_app_test names the
#    package to install; the installed zru-xsession prints its usage with
#    --help and runs a command on a virtual display.
#
#   packageTest.sh <build dir> <source dir> <work dir> <c++ compiler> <generator>
set -euo pipefail

build=$1 source=$2 work=$3 cxx=$4 generator=$5

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"

cmake --install "$build" --prefix "$work/staged" >"$work/install.log"
# The package must not depend on where it was installed.
mv "$work/staged" "$work/prefix"
prefix=$work/prefix

for f in include/zru/zru.h lib/libzru.a lib/libzru_launcher.a \
         lib/cmake/zru/zruConfig.cmake lib/cmake/zru/zruConfigVersion.cmake \
         lib/cmake/zru/zruAddApp.cmake lib/cmake/zru/zruAppExports.def \
         include/zru/testing.h lib/libzru_testing.a lib/libzru_testing_pixels.a \
         lib/cmake/zru/zruAddAppTest.cmake lib/cmake/zru/zruTestingTargets.cmake bin/zru-xsession; do
    [[ -f "$prefix/$f" ]] || fail "$f is not installed"
done
if grep -rlI -e "$source" -e "$build" -e "$work/staged" "$prefix"; then
    fail "the installed files above name the source tree, the build tree or the staging prefix"
fi

configure() { # <source> <binary dir> [cmake arguments...]
    cmake -S "$1" -B "$2" "${@:3}" -G "$generator" \
        -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON \
        -DCMAKE_FIND_PACKAGE_NO_SYSTEM_PACKAGE_REGISTRY=ON >"$2.configure.log" 2>&1 ||
        { cat "$2.configure.log" >&2; fail "configuring $1"; }
}

# --- One version, the project's, in the header's macros, the CMake package and zru.pc.
bash "$source/tests/package/versionCheck.sh" "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" \
    "$prefix" lib "$cxx"

# --- Taking zru in changes none of the project's own settings.
rm -rf "$work/cleanConsumer"
configure "$source/tests/package/cleanConsumer" "$work/cleanConsumer" -DZRU_APP_SOURCE="$source/examples/hello/hello.cpp"

# --- The example application.
configure "$source/examples/hello" "$work/hello"
found=$(sed -n 's/^zru_DIR:PATH=//p' "$work/hello/CMakeCache.txt")
[[ "$found" == "$prefix/lib/cmake/zru" ]] || fail "find_package(zru) took '$found', not the staged package"
cmake --build "$work/hello" --target hello >"$work/hello.build.log" 2>&1 ||
    { cat "$work/hello.build.log" >&2; fail "building examples/hello"; }

# hello's tests with the installed kit, each built and run on its own (the
# times are measurements, not verdicts).
ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
for tests in helloTest helloPixelsTest; do
    start=$(date +%s%N)
    cmake --build "$work/hello" --target "$tests" >"$work/$tests.build.log" 2>&1 ||
        { cat "$work/$tests.build.log" >&2; fail "building hello's $tests"; }
    built=$(ms_since "$start")
    start=$(date +%s%N)
    ctest --test-dir "$work/hello" -R "^$tests\\." --output-on-failure >"$work/$tests.log" 2>&1 ||
        { cat "$work/$tests.log" >&2; fail "hello's $tests failed"; }
    ran=$(ms_since "$start")
    count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\)/\1/p' "$work/$tests.log")
    [[ "${count:-0}" -ge 3 ]] || { cat "$work/$tests.log" >&2; fail "$tests ran ${count:-no} tests"; }
    echo "measured: hello's $tests: $count tests, built in $built ms, ran in $ran ms"
done

exe=$work/hello/hello
[[ -x "$exe" ]] || fail "no executable $exe"
# Exactly makeApp and my_type, by the project's one export check.
python3 "$source/tests/tools/appExports.py" "$exe" || fail "the example's exports break the rule"
# The launcher, not the module, provides main; it is linked in, not exported.
nm "$exe" | grep -x '[0-9a-f]* T main' >/dev/null || fail "the executable has no main"

# --- Quotes of the tree's files in the README and the docs: the fenced block
# after each <!-- path --> marker holds that file exactly (but its licence
# line, which a quote may leave out). The README shows the example's build
# and module, the guide all its files.
for quote in README.md:examples/hello/CMakeLists.txt README.md:examples/hello/hello.cpp \
             docs/writing-an-application.md:examples/hello/CMakeLists.txt \
             docs/writing-an-application.md:examples/hello/hello.cpp \
             docs/writing-an-application.md:examples/hello/helloTest.cpp \
             docs/writing-an-application.md:examples/hello/helloPixelsTest.cpp \
             docs/writing-an-application.md:examples/hello/Makefile; do
    grep -qxF "<!-- ${quote#*:} -->" "$source/${quote%%:*}" || fail "${quote%%:*} does not quote ${quote#*:}"
done
for doc in "$source"/README.md "$source"/docs/*.md; do
    for f in $(sed -n 's/^<!-- \([^ ]*\) -->$/\1/p' "$doc"); do
        awk -v marker="<!-- $f -->" '
            $0 == marker { found = 1; next }
            found == 1 && /^```/ { found = 2; next }
            found == 2 && /^```/ { exit }
            found == 2 { print }' "$doc" >"$work/quoted"
        [[ -f "$source/$f" ]] || fail "${doc#"$source"/} quotes $f, which does not exist"
        grep -v 'SPDX-License-Identifier:' "$source/$f" >"$work/file"
        grep -v 'SPDX-License-Identifier:' "$work/quoted" | diff -u "$work/file" - >&2 || fail "${doc#"$source"/} quotes $f differently"
    done
done

# --- A module that forgets my_type does not link.
mkdir -p "$work/broken.src"
cat >"$work/broken.src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(broken LANGUAGES CXX)
find_package(zru REQUIRED)
zru_add_app(broken broken.cpp)
CMAKE
cat >"$work/broken.src/broken.cpp" <<'CPP'
#include <zru.h>
zrApp* makeApp(void) { return new zrApp(); }
CPP
configure "$work/broken.src" "$work/broken"
if cmake --build "$work/broken" >"$work/broken.build.log" 2>&1; then
    fail "a module without my_type linked"
fi
grep -q 'my_type' "$work/broken.build.log" || { cat "$work/broken.build.log" >&2; fail "the link error does not name my_type"; }

# --- zru taken in with add_subdirectory, as FetchContent does: its tests and
# test kit stay off, so the build needs neither GoogleTest nor Python, and the
# application exports the same two names.
mkdir -p "$work/subproject.src"
cp "$source/examples/hello/hello.cpp" "$work/subproject.src/"
cat >"$work/subproject.src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(subproject LANGUAGES CXX)
add_subdirectory("$source" zru)
zru_add_app(hello hello.cpp)
CMAKE
cmake -S "$work/subproject.src" -B "$work/subproject" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON \
    >"$work/subproject.log" 2>&1 || { cat "$work/subproject.log" >&2; fail "configuring zru as a subproject"; }
cmake --build "$work/subproject" --target hello -j 2 >>"$work/subproject.log" 2>&1 ||
    { cat "$work/subproject.log" >&2; fail "building hello with zru as a subproject"; }
python3 "$source/tests/tools/appExports.py" "$work/subproject/hello" ||
    fail "the subproject build's exports break the rule"

# --- Without GoogleTest, zru_add_app_test says which package to install.
if cmake -S "$source/examples/hello" -B "$work/hello-nogtest" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/hello-nogtest.log" 2>&1; then
    fail "hello's tests configured without GoogleTest"
fi
grep -q 'libgtest-dev' "$work/hello-nogtest.log" ||
    { cat "$work/hello-nogtest.log" >&2; fail "zru_add_app_test without GoogleTest does not name libgtest-dev"; }

# --- The installed virtual-display runner.
"$prefix/bin/zru-xsession" --size 320x200 -- sh -c 'xdpyinfo | grep -q "dimensions: *320x200 pixels"' ||
    fail "zru-xsession did not run a command on a 320 x 200 virtual display"
"$prefix/bin/zru-xsession" --help >"$work/xsession.help" || fail "zru-xsession --help failed"
grep -q '^Usage: zru-xsession .*-- command' "$work/xsession.help" && grep -q -- '--size' "$work/xsession.help" ||
    { cat "$work/xsession.help" >&2; fail "zru-xsession --help does not print its usage"; }

# --- A linker that cannot export names by name: zru_add_app stops at
# configure time and says why, instead of building a program that exports
# nothing. The stand-in ld (found first through -B) refuses
# --export-dynamic-symbol and links everything else.
mkdir -p "$work/oldld.bin"
cat >"$work/oldld.bin/ld" <<'LD'
#!/bin/sh
for a in "$@"; do
    case "$a" in --export-dynamic-symbol*) echo "ld: unrecognized option '$a'" >&2; exit 1 ;; esac
done
exec /usr/bin/ld "$@"
LD
chmod +x "$work/oldld.bin/ld"
if cmake -S "$source/examples/hello" -B "$work/oldld" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="-B$work/oldld.bin/" -DCMAKE_PREFIX_PATH="$prefix" >"$work/oldld.log" 2>&1; then
    fail "zru_add_app accepted a linker without --export-dynamic-symbol"
fi
grep -q 'zru_add_app(hello).*export-dynamic-symbol' <(tr -s ' \n' ' ' <"$work/oldld.log") ||
    { cat "$work/oldld.log" >&2; fail "configuring with such a linker does not say why it stops"; }

# --- pkg-config: the example's Makefile, and a plain compiler line, against
# the moved prefix (zru.pc finds its prefix from its own place).
pc=(env PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config)
[[ -f "$prefix/lib/pkgconfig/zru.pc" ]] || fail "zru.pc is not installed"
"${pc[@]}" --cflags zru | grep -q -- "-I$prefix/lib/pkgconfig/../../include/zru" ||
    fail "pkg-config --cflags zru does not name the moved prefix's include/zru: $("${pc[@]}" --cflags zru)"
mkdir -p "$work/make"
cp "$source/examples/hello/hello.cpp" "$source/examples/hello/Makefile" "$work/make/"
start=$(date +%s%N)
PKG_CONFIG_PATH="$prefix/lib/pkgconfig" make -C "$work/make" CXX="$cxx" \
    CXXFLAGS="-O2 -Wall -Wextra -Wpedantic -Werror" >"$work/make.log" 2>&1 ||
    { cat "$work/make.log" >&2; fail "make did not build examples/hello"; }
echo "measured: make built hello in $(( ($(date +%s%N) - start) / 1000000 )) ms"
python3 "$source/tests/tools/appExports.py" "$work/make/hello" ||
    fail "the Makefile-built hello's exports break the rule"

# The README's one-line build: the same exports.
# shellcheck disable=SC2046 # pkg-config's output is a list of flags
"$cxx" "$source/examples/hello/hello.cpp" $("${pc[@]}" --cflags --libs zru) -o "$work/oneLine" ||
    fail "c++ hello.cpp \$(pkg-config --cflags --libs zru) did not build"
python3 "$source/tests/tools/appExports.py" "$work/oneLine" || fail "the one-line build's exports break the rule"

# A module without my_type, or without makeApp, fails to link with the flags
# pkg-config gives, and the linker names the missing one.
for missing in my_type makeApp; do
    if [[ $missing == my_type ]]; then
        printf '#include <zru.h>\nzrApp* makeApp(void) { return new zrApp(); }\n' >"$work/lacks-$missing.cpp"
    else
        printf '#include <zru.h>\nconst char my_type[4] = "App";\n' >"$work/lacks-$missing.cpp"
    fi
    # shellcheck disable=SC2046 # pkg-config's output is a list of flags
    if "$cxx" "$work/lacks-$missing.cpp" $("${pc[@]}" --cflags --libs zru) -o "$work/lacks-$missing" \
        >"$work/lacks-$missing.log" 2>&1; then
        fail "a module without $missing linked with pkg-config's flags"
    fi
    grep -q "$missing" "$work/lacks-$missing.log" ||
        { cat "$work/lacks-$missing.log" >&2; fail "the link error does not name $missing"; }
done

echo "package test passed"
