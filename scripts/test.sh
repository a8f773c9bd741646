#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Installs the Debian packages that are missing, builds everything with
# warnings as errors and runs every test (unit, pixel, end-to-end, ...).
# Exits non-zero when anything fails.
#
#   scripts/test.sh
#
# Builds in build/ (Release); ZRU_BUILD_DIR names another directory. Ends
# with the reason of every skipped test.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZRU_BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/scripts/ensure-packages.sh" build e2e xfwm4 metacity valgrind debian docs

# The tests, their applications and the kit are switched on whatever an
# earlier configure left in the cache (an install step turns them off), so
# that the tests run are the ones of the sources as they are now.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZRU_WERROR=ON \
    -DZRU_BUILD_TESTS=ON -DZRU_BUILD_TEST_APPS=ON -DZRU_BUILD_TESTING_KIT=ON
cmake --build "$build" -j "$jobs"
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --output-junit junit.xml || status=$?
# CTest's summary names the skipped tests; this says why each was skipped.
python3 "$root/tests/tools/skipReasons.py" "$build/junit.xml"
exit $status
