#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# valgrind memcheck over the real demo: start-up, new pictures presented,
# <rounds> rounds of pointer and key input, F1 there and back,
# and the wind-down after Esc. Any invalid read or write, use of an
# uninitialised value or invalid free outside the suppressions (which cover
# only the GL stack's own reports) fails the run, as does a status other
# than 0 or anything the demo writes to stderr.
#
# Under valgrind the software GL renders slowly, so every wait is bounded by
# 240 s, a hang detector only.
#
#   valgrindDemo.sh <petalDemo> <suppressions> <rounds>   (on a display with a window manager)
set -uo pipefail
exe=$1
suppressions=$2
rounds=${3:-10}
here=$(dirname "$0")
# shellcheck source=../tools/zruharness.sh
source "$here/../tools/zruharness.sh"
if ! command -v valgrind >/dev/null 2>&1; then
    zru_skip_unless_required ZRU_VALGRIND_REQUIRED "valgrind is not installed (scripts/ensure-packages.sh valgrind)"
fi
ZRU_HANG_TIMEOUT=240
work=$(mktemp -d)
trap 'app_stop; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

app_start "$work/err" \
    valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes --num-callers=40 \
        --suppressions="$suppressions" --gen-suppressions=all --log-file="$work/valgrind.log" \
        "$exe" || { cat "$work/valgrind.log"; exit 1; }

# Frames are presented: the window's picture changes.
app_wait_picture_change || fail "no new picture within $ZRU_HANG_TIMEOUT s"

# Input through every callback, in the window and back in full screen; F1
# once the window fills the screen, as a user sees it before pressing.
zru_screen_size || fail "the screen's size could not be read"
app_wait_size "$screen_w" "$screen_h" || fail "the window does not fill the screen"
app_press F1
app_wait_size $((screen_w - 70)) $((screen_h - 90)) || fail "F1 gave no window"
for ((round = 1; round <= rounds; round++)); do
    app_area
    app_random_point
    app_burst mousemove "$px" "$py" click 1 mousedown 3 mousemove $(( px + 3 )) $(( py + 2 )) mouseup 3 key a Left
done
app_wait_picture_change || fail "no new picture after the input within $ZRU_HANG_TIMEOUT s"
app_press F1
app_wait_size "$screen_w" "$screen_h" || fail "F1 did not fill the screen again"

if app_press_and_wait_exit Escape; then
    echo "measured: exit ${app_exit_ms} ms after Esc under valgrind"
    if [[ $app_status -eq 99 ]]; then
        fail "valgrind reported errors"
    elif [[ $app_status -ne 0 ]]; then
        fail "the demo ended with status $app_status"
    fi
else
    fail "still running $ZRU_HANG_TIMEOUT s after Esc"
fi
grep -E 'ERROR SUMMARY' "$work/valgrind.log"
if [[ $failures -gt 0 ]]; then
    cat "$work/valgrind.log"
fi
if [[ -s "$work/err" ]]; then
    fail "the demo wrote to stderr:"
    cat "$work/err"
fi
[[ $failures -eq 0 ]] && echo "memcheck: no error in the demo's run"
exit $((failures > 0))
