#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs a command with the Windows build's own wine prefix, then ends that
# prefix's wine server (and nothing else) and returns the command's status.
# Run it on an X display with a window manager (tests/tools/xsession.sh --wm).
#
#   wineSession.sh <windows build dir> -- command [args...]
#
# ZRU_WINE_DPI=144 runs the command on a display of 144 dots per inch (150 %).
#
# The prefix, <windows build dir>/wine/prefix, is made once (wineboot) and
# kept there, so only the first run pays for it. Exits 77 (a skip for CTest)
# when the folder holds no Windows build, unless ZRU_WINDOWS_REQUIRED=1.
set -euo pipefail
# shellcheck source=../tools/zruharness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/zruharness.sh"

build=${1:?usage: wineSession.sh <windows build dir> -- command...}
shift
[[ "${1:-}" == -- ]] && shift
[[ $# -gt 0 ]] || { echo "wineSession.sh: no command given" >&2; exit 2; }

if [[ ! -f "$build/petalDemo/petalDemo.exe" ]]; then
    zru_skip_unless_required ZRU_WINDOWS_REQUIRED "no Windows build in $build (scripts/windows-build.sh $build makes it)"
fi
if ! command -v wine >/dev/null 2>&1; then
    zru_skip_unless_required ZRU_WINDOWS_REQUIRED "wine is not installed (scripts/ensure-packages.sh wine installs it)"
fi
build=$(cd "$build" && pwd)

export WINEPREFIX=$build/wine/prefix WINEARCH=win64
# wine's own messages off; no offer to install Mono or Gecko.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [[ ! -f "$WINEPREFIX/.complete" ]]; then
    # Made beside its place and moved there when finished: an interrupted
    # wineboot leaves no prefix that looks complete.
    rm -rf "$WINEPREFIX" "$WINEPREFIX.new"
    mkdir -p "$build/wine"
    WINEPREFIX=$WINEPREFIX.new timeout 300 wineboot -i >/dev/null 2>&1 ||
        { echo "wineSession.sh: 'wineboot -i' failed for $WINEPREFIX.new" >&2; exit 1; }
    WINEPREFIX=$WINEPREFIX.new timeout 60 wineserver -w
    mv "$WINEPREFIX.new" "$WINEPREFIX"
    touch "$WINEPREFIX/.complete"
fi

# The wine server and wine's own background programs (services, explorer,
# device drivers) started before the command, their output in a log: so the
# programs under test write only their own output on their standard error.
log=$build/wine/session.log
# Kept for at most 10 s after its last client, and ended with this script
# however it ends, so that no wine process outlives the test.
trap 'wineserver -k 2>/dev/null || true' EXIT
wineserver -p10
timeout 120 wine wineboot >"$log" 2>&1 ||
    { cat "$log" >&2; echo "wineSession.sh: wine did not start with $WINEPREFIX" >&2; wineserver -k; exit 1; }

# The display's dots per inch that wine reports to the programs:
# ZRU_WINE_DPI, else Windows' 100 % (96); 144 is a display scaled to 150 %.
# Written every time, since the prefix outlives the session.
dpi=${ZRU_WINE_DPI:-96}
for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
    timeout 60 wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >>"$log" 2>&1 ||
        { cat "$log" >&2; echo "wineSession.sh: could not set wine's DPI to $dpi" >&2; exit 1; }
done

set +e
"$@"
status=$?
set -e
wineserver -k 2>/dev/null || true
timeout 30 wineserver -w 2>/dev/null || true
trap - EXIT
exit $status
