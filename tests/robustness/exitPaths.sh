#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Esc ends the demo with status 0, every time: <runs> runs in a row, each
# started afresh, shown presenting new pictures, then sent Esc. Nothing may
# be written to stderr. How long each exit took is printed as a measurement;
# only a hang (ZRU_HANG_TIMEOUT seconds, default 60) fails a run.
#
#   exitPaths.sh <petalDemo> <runs>      (on a display with a window manager)
set -uo pipefail
exe=$1
runs=${2:-20}
# shellcheck source=../tools/zruharness.sh
source "$(dirname "$0")/../tools/zruharness.sh"
work=$(mktemp -d)
trap 'app_stop; rm -rf "$work"' EXIT

failures=0
slowest=0
for run in $(seq "$runs"); do
    if ! app_start "$work/err" "$exe"; then
        echo "FAIL run $run: no active window"; failures=$((failures + 1)); app_stop; continue
    fi
    # Presenting frames before Esc: the window's picture changes.
    if ! app_wait_picture_change; then
        echo "FAIL run $run: no new picture within $ZRU_HANG_TIMEOUT s"; failures=$((failures + 1))
    fi
    if ! app_press_and_wait_exit Escape; then
        echo "FAIL run $run: still running $ZRU_HANG_TIMEOUT s after Esc"; failures=$((failures + 1)); app_stop; continue
    fi
    (( app_exit_ms > slowest )) && slowest=$app_exit_ms
    if [[ $app_status -ne 0 ]]; then
        echo "FAIL run $run: status $app_status"; failures=$((failures + 1))
    fi
    if [[ -s "$work/err" ]]; then
        echo "FAIL run $run: wrote to stderr:"; cat "$work/err"; failures=$((failures + 1))
    fi
    echo "run $run: status $app_status; measured: new picture after ${app_change_ms:-?} ms, exit ${app_exit_ms} ms after Esc"
done
echo "measured: slowest exit ${slowest} ms after Esc over $runs runs"
exit $((failures > 0))
