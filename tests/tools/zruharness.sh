# SPDX-License-Identifier: Zlib
# The shell front end of tests/tools/zruharness.py, sourced by shell tests
# and scripts that drive a program on the current X display (run them
# through tests/tools/xsession.sh --wm). Window finding, screenshots, pixel
# reads and picture comparisons are the Python module's; this file keeps the
# process itself, so that `wait` gives its exit status.
#
# Every wait is bounded by ZRU_HANG_TIMEOUT seconds (default 60), a hang
# detector only; the time a thing took is printed on standard output as
# "measured: ...".
#
#   source tests/tools/zruharness.sh
#   app_start "$work/stderr" "$exe"        # or: app_start "$work/stderr" wine prog.exe
#   app_press F1
#   app_wait_picture_change || fail "no new picture"
#   app_press Escape; app_wait_exit || fail "still running"; echo "$app_status"

: "${ZRU_HANG_TIMEOUT:=60}"
export ZRU_HANG_TIMEOUT
zru_harness_py="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/zruharness.py"

# now_ns: a clock in nanoseconds, for measurements.
now_ns() { date +%s%N; }

# zru_harness <command> [args...]: runs a command of zruharness.py.
zru_harness() { python3 "$zru_harness_py" "$@"; }

# app_start <stderr file> <command...>: starts the program (stdout to
# APP_STDOUT, default /dev/null), sets app_pid, and app_wid once a window
# titled APP_TITLE (default zru) is viewable and has the keyboard focus.
app_start() {
    local err=$1
    shift
    "$@" >"${APP_STDOUT:-/dev/null}" 2>"$err" &
    app_pid=$!
    app_status=""
    local started
    started=$(now_ns)
    app_wid=$(zru_harness find-window --title "${APP_TITLE:-zru}" --pid "$app_pid") || return 1
    app_wait_window getactivewindow "become active" || return 1
    echo "measured: window active $(( ($(now_ns) - started) / 1000000 )) ms after start"
}

# app_area: sets area_x, area_y, area_w, area_h to the window's client area
# in screen coordinates.
app_area() {
    local info
    info=$(xwininfo -id "$app_wid")
    area_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    area_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    area_w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    area_h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# app_random_point: sets px, py to a random screen point inside the client
# area (as of the last app_area), at least 4 pixels from its edges.
app_random_point() {
    local w=$(( area_w > 8 ? area_w - 8 : 1 )) h=$(( area_h > 8 ? area_h - 8 : 1 ))
    px=$(( area_x + 4 + (RANDOM * 32768 + RANDOM) % w ))
    py=$(( area_y + 4 + (RANDOM * 32768 + RANDOM) % h ))
}

# app_move <x> <y>: the pointer to (x, y) of the client area (top-left origin).
app_move() {
    app_area
    xdotool mousemove $(( area_x + $1 )) $(( area_y + $2 ))
}

# app_press <xdotool key args...>: the pointer over the window's middle,
# then the keys once the window has the keyboard focus.
app_press() {
    app_area
    xdotool mousemove $(( area_x + area_w / 2 )) $(( area_y + area_h / 2 ))
    app_wait_window getwindowfocus "get the keyboard focus" || return 1
    xdotool key "$@"
}

# app_wait_window <getactivewindow | getwindowfocus> <what>: waits until
# xdotool's answer is the window.
app_wait_window() {
    local deadline=$(( $(now_ns) + ZRU_HANG_TIMEOUT * 1000000000 ))
    until [[ "$(xdotool "$1" 2>/dev/null || true)" == "$app_wid" ]]; do
        if [[ $(now_ns) -ge $deadline ]]; then
            echo "the window $app_wid did not $2 within $ZRU_HANG_TIMEOUT s" >&2
            return 1
        fi
        sleep 0.05
    done
}

# app_wait_exit [timeout]: waits for the program to end (ZRU_HANG_TIMEOUT
# seconds at most); sets app_status and app_exit_ms (the wait's length, a
# measurement). Returns 1 on timeout, leaving the program running.
app_wait_exit() {
    local timeout=${1:-$ZRU_HANG_TIMEOUT} started
    started=$(now_ns)
    local deadline=$(( started + timeout * 1000000000 ))
    while kill -0 "$app_pid" 2>/dev/null; do
        [[ $(now_ns) -lt $deadline ]] || return 1
        sleep 0.01
    done
    app_exit_ms=$(( ($(now_ns) - started) / 1000000 ))
    wait "$app_pid"
    app_status=$?
    return 0
}

# app_stop: ends a program that still runs (after a failure).
app_stop() {
    if [[ -n "${app_pid:-}" ]] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    return 0
}

# app_wait_picture_change [timeout]: waits until the window shows a new
# picture; sets app_change_ms (a measurement). Returns 1 when none came.
app_wait_picture_change() {
    app_change_ms=$(zru_harness picture-change "$app_wid" ${1:+--timeout "$1"})
}

# app_screenshot <file.ppm>: the window's pixels as presented now.
app_screenshot() { zru_harness screenshot "$app_wid" "$1"; }

# app_wait_size <width> <height>: waits until the client area has that size.
app_wait_size() {
    local deadline=$(( $(now_ns) + ZRU_HANG_TIMEOUT * 1000000000 ))
    app_area
    until [[ "$area_w" == "$1" && "$area_h" == "$2" ]]; do
        if [[ $(now_ns) -ge $deadline ]]; then
            echo "the window is ${area_w}x${area_h}, not $1x$2, after $ZRU_HANG_TIMEOUT s" >&2
            return 1
        fi
        sleep 0.05
        app_area
    done
}

# ppm_pixel <file.ppm> <x> <y>: prints "r g b".
ppm_pixel() { zru_harness pixel "$@"; }
