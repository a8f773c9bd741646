#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Measures the web site (bench/webPage.py): each program's size, raw and
# gzipped, and petalDemo's time from navigation to its first drawn frame and
# its frame rate in headless Chromium. Builds the site first.
#
#   scripts/web-bench.sh [build-dir]      (default: build-web)
#
# WEB_BENCH_RUNS (5) fresh browsers, WEB_BENCH_SECONDS (5) of frames each.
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
    --runs "${WEB_BENCH_RUNS:-5}" --seconds "${WEB_BENCH_SECONDS:-5}" --out "$root/out/web-bench.md"
