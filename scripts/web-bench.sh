#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Measures the web site (bench/webPage.py): each program's size, raw and
# gzipped, and petalDemo's time from navigation to its first drawn frame and
# its frame rate in headless Chromium, against the same picture drawn by the
# bare WebGL page bench/barePetal.html; the two pages are measured
# alternately, round by round. Builds the site first.
#
#   scripts/web-bench.sh [build-dir]      (default: build-web)
#
# WEB_BENCH_ROUNDS (5) rounds, each page in a fresh browser for
# WEB_BENCH_SECONDS (5) of frames.
# Writes out/web-bench.md. Not part of the tests.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-web}

"$root/scripts/web-build.sh" "$build"
# Debian's interpreter, which python3-selenium serves.
/usr/bin/python3 "$root/bench/webPage.py" --site "$build/site" --work "$build/bench-work" \
    --rounds "${WEB_BENCH_ROUNDS:-5}" --seconds "${WEB_BENCH_SECONDS:-5}" --out "$root/out/web-bench.md"
