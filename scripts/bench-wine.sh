#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# petalDemo.exe under wine beside the Linux petalDemo: time from start to the
# first frame and frames per second, at 1024 x 768 on a private Xvfb display
# with the same Mesa. Figures to report, not targets. Installs what is
# missing, builds the Linux programs in build-bench/ (as scripts/bench.sh
# does) and the Windows build in build-windows/ when it is not there, and
# writes out/bench-wine.md.
#
#   scripts/bench-wine.sh
#
# Environment: BENCH_WINE_ROUNDS (rounds Linux, wine, default 5),
# BENCH_WARMUP and BENCH_FRAMES (frames per frame-rate run, defaults 100 and
# 300).
#
# Linux: the swap shim of bench/ (preloaded), from just before exec to the
# return of the first glutSwapBuffers. Wine: nothing can be preloaded into a
# Windows program, so bench/wineSwaps.py reads wine's trace of each buffer
# swap (one line a frame, with wine's timestamps), from just before the start
# to the first swap's line. Wine's server is started beforehand, as a user's
# desktop session would have it. Every run gets its own empty Mesa shader
# cache.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-bench
windows=$root/build-windows
out=$root/out/bench-wine
table=$root/out/bench-wine.md
export BENCH_WINE_ROUNDS=${BENCH_WINE_ROUNDS:-5} BENCH_WARMUP=${BENCH_WARMUP:-100} BENCH_FRAMES=${BENCH_FRAMES:-300}

"$root/scripts/ensure-packages.sh" build headless wine
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZRU_BUILD_BENCH=ON -DZRU_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target petalDemo swapShim benchExec >/dev/null
[[ -f "$windows/petalDemo/petalDemo.exe" ]] || "$root/scripts/windows-build.sh" "$windows" >/dev/null

mkdir -p "$out"
rounds() { # bench build dir, source root, Linux program, Windows program, output dir
    local build=$1 root=$2 linux=$3 exe=$4 out=$5 r kind cache start fps
    one() { # linux|wine, warm-up frames, frames: prints the key=value lines
        cache=$(mktemp -d)
        if [[ $1 == linux ]]; then
            local result
            result=$(mktemp -u)
            MESA_SHADER_CACHE_DIR=$cache timeout 120 "$build/bench/benchExec" "$build/bench/libswapShim.so" \
                "$result" "$2" "$3" "$linux" >/dev/null 2>&1
            cat "$result"
            rm -f "$result"
        else
            MESA_SHADER_CACHE_DIR=$cache timeout 120 python3 "$root/bench/wineSwaps.py" "$2" "$3" -- wine "$exe"
        fi
        rm -rf "$cache"
    }
    # One unmeasured run of each first (cold disk and X server caches).
    one linux 0 1 >/dev/null
    one wine 0 1 >/dev/null
    : >"$out/runs.txt"
    for ((r = 1; r <= BENCH_WINE_ROUNDS; r++)); do
        for kind in linux wine; do
            start=$(one "$kind" 0 1 | sed -n 's/^startup_ms=//p')
            fps=$(one "$kind" "$BENCH_WARMUP" "$BENCH_FRAMES" | sed -n 's/^fps=//p')
            echo "$r $kind $start $fps" | tee -a "$out/runs.txt" >&2
        done
    done
}
export -f rounds
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"$root/tests/tools/xsession.sh" --size 1024x768 -- "$root/tests/wine/wineSession.sh" "$windows" -- \
    bash -c 'rounds "$@"' rounds "$build" "$root" "$build/petalDemo/petalDemo" "$windows/petalDemo/petalDemo.exe" "$out"

median() { # of column $2 for the rows of kind $1
    awk -v k="$1" -v c="$2" '$2 == k { print $c }' "$out/runs.txt" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
{
    echo "| petalDemo at 1024 x 768, Xvfb, Mesa (median of $BENCH_WINE_ROUNDS runs) | Linux | wine |"
    echo "|---|---|---|"
    echo "| Start to the first frame | $(median linux 3) ms | $(median wine 3) ms |"
    echo "| Frames per second ($BENCH_FRAMES frames after $BENCH_WARMUP) | $(median linux 4) | $(median wine 4) |"
    echo
    echo "- Load average before the runs: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)."
    echo "- Runs (round, platform, start-up ms, frames/s):"
    echo
    sed 's/^/    /' "$out/runs.txt"
} >"$table"
cat "$table"
echo
echo "Written to $table"
