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
# full; far from it: the black of an untouched frame. A move that reaches
# the window before the program takes pointer input is lost, so the move is
# sent again until a picture shows the square there.
square_under_pointer() {
    app_screenshot "$work/shot.ppm" || return 1
    read -r r g b < <(ppm_pixel "$work/shot.ppm" 300 200)
    read -r fr fg fb < <(ppm_pixel "$work/shot.ppm" 600 500)
    local max=$((r > g ? r : g))
    max=$((max > b ? max : b))
    ((max >= 253 && fr + fg + fb == 0))
}
app_move_until 300 200 "the square under the pointer" square_under_pointer ||
    fail "under the pointer ($r, $g, $b), elsewhere ($fr, $fg, $fb)"

app_press_and_wait_exit Escape || fail "still running $ZRU_HANG_TIMEOUT s after Esc"
echo "measured: exit ${app_exit_ms} ms after Esc"
[[ "$app_status" == 0 ]] || fail "exit status $app_status after Esc"
[[ ! -s "$work/stderr" ]] || { cat "$work/stderr" >&2; fail "standard error is not empty"; }
echo "the installed example runs"
