#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# A storm of real input: <actions> random actions (keys, never Esc; pointer
# moves; clicks of every button including the wheel; drags), with F1 after
# every 40 of them, all through XTEST and inside the demo's client area.
# After every 100 actions the storm pauses until the window shows a new
# picture: the demo must still be presenting frames. Afterwards Esc must end
# it with status 0, and nothing may have been written to stderr. The amount
# of work is fixed by <actions>, never by the clock; a hang
# (ZRU_HANG_TIMEOUT seconds, default 60, for any one wait) fails it.
#
#   inputStorm.sh <petalDemo> <actions> [seed]   (on a display with a window manager)
set -uo pipefail
exe=$1
actions=${2:-600}
seed=${3:-$(( $(date +%s) % 32768 ))}
f1_every=40
check_every=100
# shellcheck source=../tools/zruharness.sh
source "$(dirname "$0")/../tools/zruharness.sh"
work=$(mktemp -d)
trap 'app_stop; rm -rf "$work"' EXIT
RANDOM=$seed
echo "input storm of $actions actions, seed $seed"

# Plain keys without modifiers: no window-manager binding uses one, and none
# of them is Esc (nor makes 27 without Ctrl).
keys=(a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9
      space Return Tab BackSpace Delete Insert Home End Prior Next Left Right Up Down
      F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 comma period slash minus equal semicolon
      apostrophe grave backslash bracketleft bracketright KP_Enter KP_0 KP_5 KP_Add
      Shift_L)

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

app_start "$work/err" "$exe" || exit 1
zru_screen_size || { fail "the screen's size could not be read"; exit 1; }
# The storm starts on the full-screen window, as a user would see it.
app_wait_size "$screen_w" "$screen_h" || { fail "the window does not fill the screen"; exit 1; }
app_area

started=$(now_ns)
f1s=0 checks=0 windowed=0
for ((action = 1; action <= actions; action++)); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        fail "the demo ended during the storm, after $((action - 1)) actions"
        break
    fi
    app_random_point
    case $(( RANDOM % 6 )) in
        0|1) app_burst mousemove "$px" "$py" key "${keys[RANDOM % ${#keys[@]}]}" ;;
        2) app_burst mousemove "$px" "$py" ;;
        3) app_burst mousemove "$px" "$py" click $(( 1 + RANDOM % 5 )) ;;
        4) button=$(( 1 + RANDOM % 3 ))
           drag=(mousemove "$px" "$py" mousedown "$button")
           for _ in 1 2 3 4; do
               app_random_point
               drag+=(mousemove "$px" "$py")
           done
           app_burst "${drag[@]}" mouseup "$button" ;;
        5) app_burst mousemove "$px" "$py" mousedown 1 mousemove $(( px + 1 )) "$py" mouseup 1 \
               key "${keys[RANDOM % ${#keys[@]}]}" ;;
    esac
    if (( action % f1_every == 0 )); then
        app_press F1 || fail "F1 could not be pressed after $action actions"
        f1s=$((f1s + 1))
        # Aim at the new geometry only once the window manager has settled it.
        windowed=$((1 - windowed))
        if (( windowed )); then
            app_wait_size $((screen_w - 70)) $((screen_h - 90)) || fail "F1 #$f1s gave no window"
        else
            app_wait_size "$screen_w" "$screen_h" || fail "F1 #$f1s did not fill the screen"
        fi
        app_area
    fi
    if (( action % check_every == 0 )); then
        checks=$((checks + 1))
        if app_wait_picture_change; then
            echo "check $checks after $action actions: measured: new picture after $app_change_ms ms"
        else
            fail "no new picture within $ZRU_HANG_TIMEOUT s at check $checks"
        fi
    fi
done
echo "sent $((action - 1)) actions, $f1s F1 presses; $checks picture checks; measured: $(( ($(now_ns) - started) / 1000000 )) ms"

if kill -0 "$app_pid" 2>/dev/null; then
    if app_press_and_wait_exit Escape; then
        [[ $app_status -eq 0 ]] || fail "Esc ended the demo with status $app_status"
        echo "measured: exit ${app_exit_ms} ms after Esc"
    else
        fail "still running $ZRU_HANG_TIMEOUT s after Esc"
    fi
fi
if [[ -s "$work/err" ]]; then
    fail "the demo wrote to stderr:"
    cat "$work/err"
fi
[[ $failures -eq 0 ]] && echo "the demo survived the storm and ended with status 0"
exit $((failures > 0))
