#!/usr/bin/env bash
# Reads the Linux frame of an application for comparison with the browser's:
# runs it on the current X display (tests/tools/xsession.sh --wm), waits until
# its window fills the screen and two reads of it agree, writes the window's
# pixels as a PPM, then ends it with Esc.
#
#   linuxFrame.sh <program> <out.ppm>
set -euo pipefail
program=$1
out=$2
source "$(dirname "$0")/../../tests/tools/demoSession.sh"

err=$(mktemp)
trap 'stop_demo; rm -f "$err" "$out.next"' EXIT
start_demo "$err" "$program"
screen=$(xwininfo -root | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}')
deadline=$(( $(now_ns) + 30 * 1000000000 ))
previous=""
while :; do
    client_area
    if [[ "${area_w}x${area_h}" == "$screen" ]]; then
        import -silent -window "$demo_wid" -depth 8 ppm:"$out.next" 2>/dev/null || true
        sum=$(md5sum <"$out.next" | cut -d' ' -f1)
        if [[ -s "$out.next" && "$sum" == "$previous" ]]; then
            mv "$out.next" "$out"
            break
        fi
        previous=$sum
    fi
    if [[ $(now_ns) -ge $deadline ]]; then
        echo "linuxFrame.sh: no steady full-screen frame of $program within 30 s" >&2
        exit 1
    fi
    sleep 0.2
done
press_over_demo Escape
wait_exit 10 || { echo "linuxFrame.sh: $program did not end after Esc" >&2; exit 1; }
[[ $demo_status -eq 0 ]] || { echo "linuxFrame.sh: $program ended with status $demo_status" >&2; exit 1; }
