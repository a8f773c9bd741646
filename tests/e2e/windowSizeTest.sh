#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Window sizes the window system cannot take, asked for on a real X display
# with a window manager (run through tests/tools/xsession.sh --wm): each is
# refused with the state interface's diagnostic and a line naming the code and
# the values; no X error ends the process and the window keeps its size; a
# proper size afterwards still takes effect, and Esc ends with status 0.
#
#   windowSizeTest.sh <windowSizeApp executable> <work dir>
set -euo pipefail

exe=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=../tools/zruharness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/zruharness.sh"
rm -rf "$work"
mkdir -p "$work"
err=$work/stderr
trap app_stop EXIT

app_start "$err" "$exe" || fail "the application did not start"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
app_wait_size "$screen_w" "$screen_h" || fail "the window never filled the screen"

app_press b || fail "could not press b"
expected=$(for size in "0 x 600" "800 x -1" "40000 x 600" "32768 x 32768" "-2147483648 x 2147483647"; do
    echo "Bad parameter passed to zruSetIntegerv"
    echo "ZRU_WINDOW_SIZE (24) takes a width and height from 1 to 32767 pixels, not $size"
done)
# The lines arrive as the key is handled: wait for all ten (bounded).
deadline=$(( $(now_ns) + ZRU_HANG_TIMEOUT * 1000000000 ))
while [[ $(wc -l <"$err") -lt 10 ]] && kill -0 "$app_pid" 2>/dev/null && [[ $(now_ns) -lt $deadline ]]; do
    sleep 0.05
done
diff -u <(echo "$expected") "$err" >&2 || fail "standard error after the refused sizes"
# An X error from a size that slipped through ends the process at the next
# round of events: give it rounds (pointer moves) and see it still there.
for _ in $(seq 20); do
    app_move $((10 + RANDOM % 100)) $((10 + RANDOM % 100))
    sleep 0.02
done
kill -0 "$app_pid" 2>/dev/null || { app_wait_exit 1 || true; fail "the process ended (status $app_status) after the refused sizes"; }
app_area
[[ "${area_w}x${area_h}" == "${screen_w}x${screen_h}" ]] || fail "the window changed to ${area_w}x${area_h}"

# A size the window system takes still works.
app_press g || fail "could not press g"
app_wait_size 300 200 || fail "the window did not become 300 x 200"

app_press Escape || fail "could not press Esc"
app_wait_exit || fail "still running after Esc"
[[ "$app_status" == 0 ]] || fail "exit status $app_status after Esc"
diff -u <(echo "$expected") "$err" >&2 || fail "standard error at the end"
echo "refused window sizes leave the window and the process alone"
