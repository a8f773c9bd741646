#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs the demo on the current X display for a few seconds, saves a PNG
# screenshot of its window, then ends it with Esc as a user would (pointer
# over the window, the key through XTEST) and checks that it ends with
# status 0.
#
#   scripts/demo-screenshot.sh <petalDemo executable> <png> [seconds, default 3]
#
# Used by run-demo.sh on a virtual display; also makes docs/petalDemo.png:
#   tests/tools/xsession.sh --wm -- scripts/demo-screenshot.sh build/petalDemo/petalDemo docs/petalDemo.png
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

[[ $# -ge 2 ]] || { echo "usage: $0 <executable> <png> [seconds]" >&2; exit 2; }
exe=$1
png=$2
seconds=${3:-3}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The project's harness for driving a program on an X display.
# shellcheck source=../tests/tools/zruharness.sh
source "$root/tests/tools/zruharness.sh"
trap app_stop EXIT
fail() { echo "demo-screenshot.sh: $*" >&2; exit 1; }

# The demo writes to this script's own standard error (shared, not reopened,
# so that a redirected log keeps everything written before).
app_start - "$exe" || fail "no window titled 'zru' became active"
zru_screen_size || fail "the screen's size could not be read"
app_wait_size "$screen_w" "$screen_h" || fail "the window does not fill the screen"

# The demo runs for the time asked; the picture taken is the first one
# after that which shows something (a frame may still be on its way).
sleep "$seconds"
app_screenshot "$png.ppm" --lit && convert "$png.ppm" "$png" && rm -f "$png.ppm" || fail "no picture that is not all black"
echo "Screenshot of the running demo: $png"

app_press_and_wait_exit Escape || fail "the demo still runs $ZRU_HANG_TIMEOUT s after Esc"
trap - EXIT
[[ $app_status -eq 0 ]] || fail "the demo ended with status $app_status after Esc"
echo "The demo ended with status 0 after Esc."
