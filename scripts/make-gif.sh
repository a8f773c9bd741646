#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Makes docs/petals.gif, the animated picture of the demo in the README, from
# real frames: the framework and the demo module draw into a real window on a
# private Xvfb display (Mesa), with the clock pinned at evenly spaced angles
# over one full turn (tools/petalFrames.cpp), and ImageMagick crops the
# figure, scales it down and puts the frames together in a loop.
#
#   scripts/make-gif.sh [output.gif]      (default: docs/petals.gif)
#
# Settings through the environment: FRAMES (60), WIDTH in pixels (320),
# COLORS (48), DELAY between frames in 1/100 s (10), BUILD_DIR (build-gif).
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$root/docs/petals.gif}
frames=${FRAMES:-60}
width=${WIDTH:-320}
colors=${COLORS:-48}
delay=${DELAY:-10}
build=${BUILD_DIR:-$root/build-gif}

"$root/scripts/ensure-packages.sh" build headless

# ImageMagick 6's own convert, by its versioned name where there is one.
convert=$(command -v convert-im6.q16 || command -v convert)

# The render program (tools/petalFrames.cpp), built by the project's CMake
# files with the framework as every other program links it.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZRU_WERROR=ON -DZRU_BUILD_TOOLS=ON \
    -DZRU_BUILD_TESTS=OFF -DZRU_BUILD_TEST_APPS=OFF >/dev/null
cmake --build "$build" -j2 --target petalFrames

rm -rf "$build/frames"
mkdir -p "$build/frames"
screen_w=1024
screen_h=768
timeout 120 "$root/tests/tools/xsession.sh" --size "${screen_w}x${screen_h}" -- \
    "$build/tools/petalFrames" "$build/frames" "$frames"
count=$(find "$build/frames" -name 'frame-*.ppm' | wc -l)
[[ "$count" -eq "$frames" ]] || { echo "make-gif.sh: got $count frames of $frames" >&2; exit 1; }

# The figure turns about window pixel (360, 300), 300 pixels above the
# bottom edge: a square of side 600 centred there holds all of it that the
# window shows. Image rows count from the top.
side=600
crop_x=$((360 - side / 2))
crop_y=$((screen_h - 300 - side / 2))
mkdir -p "$(dirname "$output")"
# One palette for all frames (+map) and no dithering keep the frames' common
# parts identical, so the GIF stores mostly what changes.
"$convert" -delay "$delay" -loop 0 "$build"/frames/frame-*.ppm \
    -crop "${side}x${side}+${crop_x}+${crop_y}" +repage -resize "${width}x${width}" \
    +dither -colors "$colors" +map -layers Optimize "$output"

echo "make-gif.sh: wrote $output ($frames frames, $(stat -c %s "$output") bytes)"
