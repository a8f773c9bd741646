#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Window sizes the window system cannot take, asked for on a real X display
# with a window manager (run through tests/tools/xsession.sh --wm): each is
# refused with the state interface's diagnostic and a line naming the code and
# the values; no X error ends the process and the window keeps its size; a
# proper size afterwards still takes effect, and Esc ends with status 0.
# Every verdict follows a later input whose effect shows, never a pause.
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
zru_screen_size
app_wait_size "$screen_w" "$screen_h" || fail "the window never filled the screen"

app_press b || fail "could not press b"
expected=$(for size in "0 x 600" "800 x -1" "40000 x 600" "32768 x 32768" "-2147483648 x 2147483647"; do
    echo "Bad parameter passed to zruSetIntegerv"
    echo "ZRU_WINDOW_SIZE (24) takes a width and height from 1 to 32767 pixels, not $size"
done)
# The lines arrive as the key is handled: wait for all ten (bounded).
ten_lines() { [[ $(wc -l <"$err") -ge 10 ]] || app_ended; }
zru_wait_until "ten lines on standard error" ten_lines || true
diff -u <(echo "$expected") "$err" >&2 || fail "standard error after the refused sizes"
# A later key whose effect shows proves that the program has handled 'b'
# and the window work it left for the end of that round of events. A size
# that slipped through would have been asked of X by then.
turned_orange() {
    app_screenshot "$work/shot.ppm" || return 1
    read -r r g b < <(ppm_pixel "$work/shot.ppm" 10 10)
    [[ $r -ge 250 ]]
}
app_press c || fail "could not press c"
zru_wait_until "the picture turns orange after c" turned_orange ||
    fail "the picture is ($r, $g, $b), not orange, after c (process running: $(app_ended && echo no || echo yes))"
app_area
[[ "${area_w}x${area_h}" == "${screen_w}x${screen_h}" ]] || fail "the window changed to ${area_w}x${area_h}"

# A size the window system takes still works.
app_press g || fail "could not press g"
app_wait_size 300 200 || fail "the window did not become 300 x 200"

# An X error from a refused size would have reached the program before this
# Esc (X keeps the order) and ended it with another status and a message.
app_press_and_wait_exit Escape || fail "still running after Esc"
[[ "$app_status" == 0 ]] || fail "exit status $app_status after Esc"
diff -u <(echo "$expected") "$err" >&2 || fail "standard error at the end"
echo "refused window sizes leave the window and the process alone"
