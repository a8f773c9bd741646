#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs a command on a private virtual X display (Xvfb), optionally with a
# window manager, and returns the command's exit status.
#
#   xsession.sh [--wm | --wm=NAME] [--size WIDTHxHEIGHT] -- command [args...]
#
# --wm starts openbox; --wm=NAME starts that window manager instead (openbox,
# xfwm4, metacity, mutter, kwin_x11, fluxbox, fvwm, icewm, jwm, marco, twm,
# i3; weston, whose own X server, Xwayland, the command then uses; none, for
# a session with no window manager at all, as a kiosk has). ZRU_WM, when set,
# names the manager that a bare --wm starts.
# The manager runs with a private home, configuration and runtime directory;
# one that keeps its settings behind a session bus (xfwm4, mutter, kwin_x11)
# gets a private bus.
#
# The display number is picked by Xvfb itself (-displayfd), so several
# sessions can run side by side.
set -euo pipefail

usage() {
    cat <<EOF
Usage: ${0##*/} [--wm | --wm=NAME] [--size WIDTHxHEIGHT] -- command [args...]
Runs the command on a private virtual X display (Xvfb, 1024x768 unless
--size says otherwise) and exits with the command's status.
  --wm        start the openbox window manager (or \$ZRU_WM) on the display
  --wm=NAME   start that window manager: openbox, xfwm4, mutter, kwin_x11,
              fluxbox, i3, or weston (whose Xwayland the command then uses)
  --size WxH  the screen's size in pixels
  -h, --help  print this and exit
EOF
}

wm=""
size=1024x768
while [[ $# -gt 0 ]]; do
    case "$1" in
        -h | --help) usage; exit 0 ;;
        --wm) wm=${ZRU_WM:-openbox}; shift ;;
        --wm=*) wm=${1#--wm=}; shift ;;
        --size) size="$2"; shift 2 ;;
        --) shift; break ;;
        *) echo "${0##*/}: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done
[[ $# -gt 0 ]] || { echo "${0##*/}: no command given" >&2; usage >&2; exit 2; }

# Seconds any wait here may take before it counts as a hang.
hang_timeout=${ZRU_HANG_TIMEOUT:-60}
# before_hang: true until hang_timeout seconds after the session started.
started=$(date +%s%N)
before_hang() { [[ $(( $(date +%s%N) - started )) -lt $(( hang_timeout * 1000000000 )) ]]; }
[[ "$wm" == none ]] && wm=""

tmp=$(mktemp -d)
xvfb_pid=""
wm_pid=""
bus_pid=""
cleanup() {
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
    [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

mkfifo "$tmp/displayfd"
# -r: no key auto-repeat. A key that XTEST presses and releases stays one
# press however late a busy machine delivers the release; with auto-repeat
# the server would add presses after 660 ms, and F1 would toggle again.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -r 3>"$tmp/displayfd" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t "$hang_timeout" display <"$tmp/displayfd" || { echo "${0##*/}: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

if [[ -n "$wm" ]]; then
    command -v "$wm" >/dev/null 2>&1 || { echo "${0##*/}: window manager '$wm' is not installed" >&2; exit 1; }
    # Without a font cache (just after the fonts were installed, say) openbox
    # builds one at start, after it has announced itself and before it maps
    # any window; windows then stay unmapped for many seconds. Building the
    # cache first takes a fraction of a second, and nothing once it is there.
    if command -v fc-cache >/dev/null 2>&1; then
        fc-cache >/dev/null 2>&1 || true
    fi
    # The manager keeps its settings in a private folder, so it neither reads
    # nor writes the user's own.
    mkdir -p "$tmp/home" "$tmp/config" "$tmp/runtime"
    chmod 700 "$tmp/runtime"
    wm_env=(HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/home/.cache"
        XDG_DATA_HOME="$tmp/home/.local/share" XDG_RUNTIME_DIR="$tmp/runtime" NO_AT_BRIDGE=1)
    wm_cmd=("$wm")
    case "$wm" in
        mutter) wm_cmd+=(--x11 --sm-disable) ;;
        twm)
            # twm's default placement is interactive (it grabs the server
            # until a click): its system settings plus random placement.
            { cat /etc/X11/twm/system.twmrc; echo RandomPlacement; } >"$tmp/home/.twmrc"
            ;;
        i3)
            # i3's own default settings, taken as they are: without a file of
            # its own it would open a first-run wizard that grabs the keyboard.
            mkdir -p "$tmp/config/i3"
            cp /etc/i3/config "$tmp/config/i3/config"
            ;;
    esac
    case "$wm" in
        xfwm4 | mutter | kwin_x11)
            # These keep their settings behind a session bus (xfconfd, ...).
            command -v dbus-daemon >/dev/null 2>&1 || { echo "xsession.sh: $wm needs dbus-daemon" >&2; exit 1; }
            env "${wm_env[@]}" dbus-daemon --session --fork --print-address=3 --print-pid=4 \
                3>"$tmp/bus.address" 4>"$tmp/bus.pid"
            bus_pid=$(<"$tmp/bus.pid")
            wm_env+=(DBUS_SESSION_BUS_ADDRESS="$(<"$tmp/bus.address")")
            ;;
    esac
    if [[ "$wm" == weston ]]; then
        # weston is a Wayland compositor: it draws into one window on the
        # virtual display and runs an X server of its own (Xwayland) for X
        # programs; the command talks to that one.
        env "${wm_env[@]}" weston --backend=x11-backend.so --use-pixman --width="${size%x*}" \
            --height="${size#*x}" --xwayland --socket=wayland-zru --log="$tmp/wm.log" >/dev/null 2>&1 &
        wm_pid=$!
        xwayland=""
        while before_hang; do
            xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$tmp/wm.log" 2>/dev/null)
            [[ -n "$xwayland" ]] && grep -q 'weston-desktop-shell' "$tmp/wm.log" && break
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.05
        done
        if [[ -z "$xwayland" ]]; then
            echo "xsession.sh: weston did not start" >&2
            cat "$tmp/wm.log" >&2
            exit 1
        fi
        export DISPLAY=$xwayland
        set +e
        "$@"
        status=$?
        set -e
        exit $status
    fi
    env "${wm_env[@]}" "${wm_cmd[@]}" >"$tmp/wm.log" 2>&1 &
    wm_pid=$!
    # Ready once the window manager has announced itself on the root window
    # (the heavier ones take seconds; only a hang ends the wait). twm, which
    # predates that announcement, sets its colour priorities there.
    ready_property=_NET_SUPPORTING_WM_CHECK
    ready_value='window id'
    if [[ "$wm" == twm ]]; then
        ready_property=_MIT_PRIORITY_COLORS
        ready_value='='
    fi
    wm_ready=0
    while before_hang; do
        if xprop -root "$ready_property" 2>/dev/null | grep -q "$ready_value"; then
            wm_ready=1
            break
        fi
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [[ $wm_ready -ne 1 ]]; then
        echo "${0##*/}: $wm did not start" >&2
        cat "$tmp/wm.log" >&2
        exit 1
    fi
fi

set +e
"$@"
status=$?
set -e
exit $status
