#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Compares petalDemo's call stream (bench/callStream) of this tree with that
# of another revision, call for call: the other revision's sources are
# exported into a folder of the build, built with this tree's callStream,
# and both streams printed and compared.
#
#   sameStream.sh BUILD_DIR [REVISION]   (default: main)
#
# Prints the number of calls in each and the differences (none: "same").
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
revision=${2:-main}
work="$build/sameStream"
rm -rf "$work"
mkdir -p "$work/src"
git -C "$root" archive "$revision" | tar -x -C "$work/src"
# The other tree builds this tree's printer, against its own kit.
cp "$root/bench/callStream.cpp" "$work/src/bench/callStreamThisTree.cpp"
cat >>"$work/src/bench/CMakeLists.txt" <<'CMAKE'
add_executable(callStreamThisTree callStreamThisTree.cpp ${PROJECT_SOURCE_DIR}/petalDemo/petalDemo.cpp
    ${PROJECT_SOURCE_DIR}/petalDemo/makeApp.cpp)
target_include_directories(callStreamThisTree PRIVATE ${PROJECT_SOURCE_DIR}/petalDemo)
target_link_libraries(callStreamThisTree PRIVATE zru_testing)
CMAKE
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DZRU_BUILD_BENCH=ON -DZRU_BUILD_TESTS=OFF \
    >/dev/null
cmake --build "$work/build" -j2 --target callStreamThisTree >/dev/null
cmake --build "$build" -j2 --target callStream >/dev/null
"$work/build/bench/callStreamThisTree" >"$work/before.txt"
"$build/bench/callStream" >"$work/after.txt"
echo "$revision: $(wc -l <"$work/before.txt") calls; this tree: $(wc -l <"$work/after.txt") calls"
if diff -u "$work/before.txt" "$work/after.txt" >"$work/diff.txt"; then
    echo "same"
else
    grep '^[-+][a-z]' "$work/diff.txt" || true
fi
