#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks F1 on the desktops people use: runs petalDemo on a virtual display
# under each window manager in turn and prints, for each, where the window's
# content is after every F1 round trip and what holds (scripts/f1RoundTrips.py).
# A maintainer's tool, not a CI job: it installs the window managers it needs,
# and mutter and kwin pull in hundreds of megabytes.
#
#   scripts/desktops.sh [--size WIDTHxHEIGHT] [--exe PATH] [desktop...]
#
# Desktops: openbox xfwm4 metacity mutter kwin_x11 fluxbox fvwm icewm jwm marco
# twm i3 weston, and none (no window manager at all); the default: all.
# Each runs on its own Xvfb display (weston draws into one and runs Xwayland)
# with a private home, configuration and runtime directory
# (tests/tools/xsession.sh). Without --exe, builds petalDemo in build/
# (ZRU_BUILD_DIR names another directory). Exits non-zero only when a run
# could not be made; what does not hold is reported, not judged.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
size=1280x800
exe=""
all=(openbox xfwm4 metacity mutter kwin_x11 fluxbox fvwm icewm jwm marco twm i3 weston none)
while [[ $# -gt 0 ]]; do
    case "$1" in
        --size) size="$2"; shift 2 ;;
        --exe) exe="$2"; shift 2 ;;
        -*) echo "desktops.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
desktops=("$@")
[[ ${#desktops[@]} -gt 0 ]] || desktops=("${all[@]}")
for d in "${desktops[@]}"; do
    [[ " ${all[*]} " == *" $d "* ]] || { echo "desktops.sh: unknown desktop '$d' (known: ${all[*]})" >&2; exit 2; }
done

groups=(build e2e)
for d in "${desktops[@]}"; do
    [[ $d == openbox || $d == none ]] || groups+=("$d")
done
"$root/scripts/ensure-packages.sh" "${groups[@]}"

if [[ -z "$exe" ]]; then
    build=${ZRU_BUILD_DIR:-$root/build}
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j2 --target petalDemo >/dev/null
    exe=$build/petalDemo/petalDemo
fi

# Waits bounded well below the harness's default: a desktop that does not do
# a step is reported, not waited for.
export ZRU_HANG_TIMEOUT=${ZRU_HANG_TIMEOUT:-20}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for d in "${desktops[@]}"; do
    started=$(date +%s)
    # The harness's measurements and the session's messages go to the log,
    # shown only when the run fails.
    if ! timeout 600 "$root/tests/tools/xsession.sh" --wm="$d" --size "$size" -- \
        python3 "$root/scripts/f1RoundTrips.py" --exe "$exe" --desktop "$d" 2>"$log"; then
        echo "$d: the run failed:"
        sed 's/^/    /' "$log"
        status=1
    fi
    echo "  ($(($(date +%s) - started)) s)"
done
exit $status
