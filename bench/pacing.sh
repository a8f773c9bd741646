#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The processor time a program saves by pacing its frames: petalDemo as it
# is (continuous redraw) against pacedPetals (the same scene with
# zruFrameRate 30), each a fresh process with the swap shim preloaded, in
# turn, on the X display of the caller (scripts/bench.sh runs this under
# tests/tools/xsession.sh; alone: xsession.sh --size 1024x768 -- bench/pacing.sh BUILD OUT).
#
#   pacing.sh BUILD_DIR OUT_DIR
#
# Environment: BENCH_PACING_ROUNDS (default 3), BENCH_PACING_FRAMES (frames
# measured, default 300: ten seconds paced), BENCH_WARMUP (default 30).
#
# Writes OUT_DIR/pacing.txt, one line a run:
#   <round> <continuous|paced> <frames/s> <share of a core> <frame ms: min median p90 max stddev>
set -euo pipefail

build=$(cd "$1" && pwd)
out=$2
rounds=${BENCH_PACING_ROUNDS:-3}
frames=${BENCH_PACING_FRAMES:-300}
warmup=${BENCH_WARMUP:-30}
exec_tool="$build/bench/benchExec"
shim="$build/bench/libswapShim.so"
declare -A program=([continuous]="$build/petalDemo/petalDemo" [paced]="$build/bench/pacedPetals")
for f in "$exec_tool" "$shim" "${program[continuous]}" "${program[paced]}"; do
    [[ -e "$f" ]] || { echo "pacing.sh: missing $f" >&2; exit 1; }
done

run_one() { # program: prints the shim's key=value lines
    local result cache
    result=$(mktemp)
    cache=$(mktemp -d)
    rm -f "$result"
    if ! MESA_SHADER_CACHE_DIR="$cache" timeout 300 "$exec_tool" "$shim" "$result" "$warmup" "$frames" "$1" \
        >/dev/null 2>"$result.err"; then
        echo "pacing.sh: $1 did not finish its frames" >&2
        cat "$result.err" >&2
        rm -rf "$result" "$result.err" "$cache"
        return 1
    fi
    cat "$result"
    rm -rf "$result" "$result.err" "$cache"
}

value() { sed -n "s/^$1=//p"; }

mkdir -p "$out"
: >"$out/pacing.txt"
for ((round = 1; round <= rounds; round++)); do
    for kind in continuous paced; do
        lines=$(run_one "${program[$kind]}")
        echo "$round $kind $(value fps <<<"$lines") $(value cpu_share <<<"$lines")" \
            "$(value frame_ms_min <<<"$lines") $(value frame_ms_median <<<"$lines")" \
            "$(value frame_ms_p90 <<<"$lines") $(value frame_ms_max <<<"$lines")" \
            "$(value frame_ms_stddev <<<"$lines")" >>"$out/pacing.txt"
    done
done
cat "$out/pacing.txt"
