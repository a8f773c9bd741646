#!/usr/bin/env bash
# Window sizes the window system cannot take, asked for on a real X display
# with a window manager (run through tests/tools/xsession.sh --wm): each is
# refused with the state interface's diagnostic and a line naming the code and
# the values; no X error ends the process, the window keeps its size; a
# proper size afterwards still takes effect, and Esc ends with status 0.
#
#   windowSizeE2E.sh <windowSizeApp executable> <work dir>
set -euo pipefail

exe=$1 work=$2
fail() { echo "FAIL: $*" >&2; stop_demo; exit 1; }
# shellcheck source=../tools/demoSession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/demoSession.sh"
rm -rf "$work"
mkdir -p "$work"
err=$work/stderr

start_demo "$err" "$exe" || fail "the application did not start"
trap stop_demo EXIT
# Full screen first: wait (bounded) until the window fills the screen.
screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
for _ in $(seq 200); do
    client_area
    [[ "${area_w}x${area_h}" == "$screen" ]] && break
    sleep 0.05
done
[[ "${area_w}x${area_h}" == "$screen" ]] || fail "the window is ${area_w}x${area_h}, not full screen ($screen)"

press_over_demo b
expected=$(for size in "0 x 600" "800 x -1" "40000 x 600" "32768 x 32768" "-2147483648 x 2147483647"; do
    echo "Bad parameter passed to zruSetIntegerv"
    echo "ZRU_WINDOW_SIZE (24) takes a width and height from 1 to 32767 pixels, not $size"
done)
# The lines arrive as the key is handled; wait for all ten (bounded).
for _ in $(seq 200); do
    [[ $(wc -l <"$err") -ge 10 ]] && break
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.05
done
diff -u <(echo "$expected") "$err" >&2 || fail "standard error after the refused sizes"
# A few more event rounds: an X error from a size that slipped through would
# end the process here.
for _ in $(seq 20); do
    xdotool mousemove_relative 1 0
    sleep 0.05
done
kill -0 "$demo_pid" 2>/dev/null || { wait "$demo_pid" || true; fail "the process ended after the refused sizes"; }
client_area
[[ "${area_w}x${area_h}" == "$screen" ]] || fail "the window changed to ${area_w}x${area_h} on refused sizes"

# A size the window system takes still works.
press_over_demo g
for _ in $(seq 200); do
    client_area
    [[ "${area_w}x${area_h}" == 300x200 ]] && break
    sleep 0.05
done
[[ "${area_w}x${area_h}" == 300x200 ]] || fail "the window is ${area_w}x${area_h} after asking for 300x200"

press_over_demo Escape
wait_exit 10 || fail "still running ten seconds after Esc"
trap - EXIT
[[ "$demo_status" == 0 ]] || fail "exit status $demo_status after Esc"
diff -u <(echo "$expected") "$err" >&2 || fail "standard error at the end"
echo "refused window sizes leave the window and the process alone"
