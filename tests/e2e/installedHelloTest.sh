#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs the example application that package.outOfTreeApp built against the
# installed package, on a real X display with a window manager (run it
# through tests/tools/xsession.sh --wm): the square follows the real pointer,
# the rest of the window is the default black, Esc ends it with status 0 and
# nothing is written to standard error.
#
#   installedHelloTest.sh <hello executable> <work dir>
set -euo pipefail

exe=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=../tools/zruharness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/zruharness.sh"
[[ -x "$exe" ]] || fail "no executable $exe (package.outOfTreeApp builds it)"
rm -rf "$work"
mkdir -p "$work"
trap app_stop EXIT

APP_STDOUT="$work/stdout" app_start "$work/stderr" "$exe" extra arguments || fail "no window titled zru"

# Under the pointer: a colour of brightness 1, so its largest component is
# full; far from it: the black of an untouched frame. The square follows
# once the application has drawn a frame after the move, however long that
# takes: each new picture is read until one shows it.
app_move 300 200
deadline=$(( $(now_ns) + ZRU_HANG_TIMEOUT * 1000000000 ))
while :; do
    app_screenshot "$work/shot.ppm"
    read -r r g b < <(ppm_pixel "$work/shot.ppm" 300 200)
    read -r fr fg fb < <(ppm_pixel "$work/shot.ppm" 600 500)
    max=$((r > g ? r : g)); max=$((max > b ? max : b))
    ((max >= 253 && fr + fg + fb == 0)) && break
    [[ $(now_ns) -lt $deadline ]] || fail "under the pointer ($r, $g, $b), elsewhere ($fr, $fg, $fb)"
    sleep 0.1
done

app_press Escape
app_wait_exit || fail "still running $ZRU_HANG_TIMEOUT s after Esc"
echo "measured: exit ${app_exit_ms} ms after Esc"
[[ "$app_status" == 0 ]] || fail "exit status $app_status after Esc"
[[ ! -s "$work/stderr" ]] || { cat "$work/stderr" >&2; fail "standard error is not empty"; }
echo "the installed example runs"
