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
#   app_move_until 300 200 "the square under the pointer" square_shown
#   app_press_and_wait_exit Escape || fail "still running"; echo "$app_status"

: "${ZRU_HANG_TIMEOUT:=60}"
export ZRU_HANG_TIMEOUT
zru_harness_py="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/zruharness.py"

# now_ns: a clock in nanoseconds, for measurements.
now_ns() { date +%s%N; }

# zru_harness <command> [args...]: runs a command of zruharness.py.
zru_harness() { python3 "$zru_harness_py" "$@"; }

# zru_wait_until <what> <command...>: runs the command every 0.05 s until it
# succeeds; after ZRU_HANG_TIMEOUT seconds says what did not happen and
# returns 1.
zru_wait_until() {
    local what=$1 deadline
    shift
    deadline=$(( $(now_ns) + ZRU_HANG_TIMEOUT * 1000000000 ))
    until "$@"; do
        if [[ $(now_ns) -ge $deadline ]]; then
            echo "$what: not so within $ZRU_HANG_TIMEOUT s" >&2
            return 1
        fi
        sleep 0.05
    done
}

# zru_skip_unless_required <variable> <reason>: ends a test that cannot run
# here: skipped (status 77) with its reason, or failed when the variable is
# 1 (as CI sets it, so that nothing it needs can be skipped).
zru_skip_unless_required() {
    if [[ "${!1:-}" == 1 ]]; then
        echo "FAIL: $2 ($1=1)" >&2
        exit 1
    fi
    echo "SKIP: $2"
    exit 77
}

# zru_screen_size: sets screen_w and screen_h to the screen's size.
zru_screen_size() {
    read -r screen_w screen_h < <(zru_harness screen-size) && [[ -n "$screen_h" ]]
}

# app_start <stderr file | -> <command...>: starts the program (stdout to
# APP_STDOUT, default /dev/null; stderr to the file, or shared with the
# caller's for -), sets app_pid, and app_wid once a window titled APP_TITLE
# (default zru) is viewable and has the keyboard focus.
app_start() {
    local err=$1
    shift
    if [[ "$err" == - ]]; then
        "$@" >"${APP_STDOUT:-/dev/null}" &
    else
        "$@" >"${APP_STDOUT:-/dev/null}" 2>"$err" &
    fi
    app_pid=$!
    app_status=""
    local started
    started=$(now_ns)
    if ! app_wid=$(zru_harness find-window --title "${APP_TITLE:-zru}" --pid "$app_pid"); then
        # What there is to go by: the program's own words and the screen's windows.
        [[ "$err" != - && -s "$err" ]] && { echo "the program's standard error:"; cat "$err"; } >&2
        xwininfo -root -tree 2>&1 | sed -n '1,40p' >&2
        return 1
    fi
    app_wait_window getactivewindow "become active" || return 1
    echo "measured: window active $(( ($(now_ns) - started) / 1000000 )) ms after start"
}

# app_area: sets area_x, area_y, area_w, area_h to the window's client area
# in screen coordinates.
app_area() {
    read -r area_x area_y area_w area_h < <(zru_harness area "$app_wid") && [[ -n "$area_h" ]]
}

# app_random_point: sets px, py to a random screen point inside the client
# area (as of the last app_area), at least 4 pixels from its edges.
app_random_point() {
    local w=$(( area_w > 8 ? area_w - 8 : 1 )) h=$(( area_h > 8 ? area_h - 8 : 1 ))
    px=$(( area_x + 4 + (RANDOM * 32768 + RANDOM) % w ))
    py=$(( area_y + 4 + (RANDOM * 32768 + RANDOM) % h ))
}

# app_move <x> <y>: the pointer to (x, y) of the client area (top-left
# origin), through the pixel beside it, so that a move sent again to where
# the pointer is still makes a motion event.
app_move() {
    app_area || return 1
    xdotool mousemove $(( area_x + $1 + 1 )) $(( area_y + $2 )) mousemove $(( area_x + $1 )) $(( area_y + $2 ))
}

# app_until <what> <check command> -- <send command...>: sends an input and
# waits until the check succeeds; while it does not, sends it again at
# growing intervals (an input that reaches a program before it takes input
# is lost). Only for inputs whose effect does not add up when repeated.
# Returns 1 after ZRU_HANG_TIMEOUT seconds.
app_until() {
    local what=$1 check=() deadline interval=500 next sendings=0
    shift
    while [[ $# -gt 0 && "$1" != -- ]]; do check+=("$1"); shift; done
    shift
    deadline=$(( $(now_ns) + ZRU_HANG_TIMEOUT * 1000000000 ))
    while :; do
        "$@" || return 1
        sendings=$(( sendings + 1 ))
        next=$(( $(now_ns) + interval * 1000000 ))
        interval=$(( interval < 2000 ? interval * 2 : 4000 ))
        while :; do
            if "${check[@]}"; then
                [[ $sendings -eq 1 ]] || echo "measured: $what after $sendings sendings"
                return 0
            fi
            if [[ $(now_ns) -ge $deadline ]]; then
                echo "$what: not so within $ZRU_HANG_TIMEOUT s (sent $sendings times)" >&2
                return 1
            fi
            [[ $(now_ns) -lt $next ]] || break
            sleep 0.05
        done
    done
}

# app_move_until <x> <y> <what> <check command...>: app_move x y, again
# until the check succeeds.
app_move_until() {
    local x=$1 y=$2 what=$3
    shift 3
    app_until "$what" "$@" -- app_move "$x" "$y"
}

# app_press <xdotool key args...>: the pointer over the window's middle,
# then the keys once the window has the keyboard focus (from then on X
# queues them for the program, which takes them in its own time).
app_press() {
    app_area || return 1
    xdotool mousemove $(( area_x + area_w / 2 )) $(( area_y + area_h / 2 ))
    app_wait_window getwindowfocus "get the keyboard focus" || return 1
    xdotool key "$@"
}

# app_burst <xdotool commands...>: many actions in one xdotool command
# line, as fast as X takes them (input storms whose single effects nobody
# waits for).
app_burst() { xdotool "$@"; }

# app_wait_window <getactivewindow | getwindowfocus> <what>: waits until
# xdotool's answer is the window.
app_is_window() { [[ "$(xdotool "$1" 2>/dev/null || true)" == "$app_wid" ]]; }
app_wait_window() {
    zru_wait_until "the window $app_wid did $2" app_is_window "$1"
}

# app_ended: the program no longer runs.
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# app_wait_exit: waits for the program to end (ZRU_HANG_TIMEOUT seconds at
# most); sets app_status and app_exit_ms (the wait's length, a
# measurement). Returns 1 on timeout, leaving the program running.
app_wait_exit() {
    local started
    started=$(now_ns)
    zru_wait_until "the program ends" app_ended || return 1
    app_exit_ms=$(( ($(now_ns) - started) / 1000000 ))
    wait "$app_pid"
    app_status=$?
    return 0
}

# app_press_and_wait_exit <keys...>: presses keys that end the program
# (once: app_press proves first that the window holds the keyboard focus,
# and from then on X queues the keys for the program) and waits for its end
# as app_wait_exit does.
app_press_and_wait_exit() {
    app_press "$@" || return 1
    app_wait_exit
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

# app_screenshot <file.ppm> [--lit]: the window's pixels as presented now
# (with --lit: the first picture that is not all black).
app_screenshot() { zru_harness screenshot "$app_wid" "$@"; }

# app_wait_size <width> <height>: waits until the client area has that size.
app_size_is() { app_area && [[ "$area_w" == "$1" && "$area_h" == "$2" ]]; }
app_wait_size() {
    zru_wait_until "the window is $1x$2" app_size_is "$1" "$2" || {
        app_area
        echo "the window is ${area_w}x${area_h}" >&2
        return 1
    }
}

# ppm_pixel <file.ppm> <x> <y>: prints "r g b".
ppm_pixel() { zru_harness pixel "$@"; }
