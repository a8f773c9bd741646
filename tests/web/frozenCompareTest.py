#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The same picture in the browser and on Linux: a still frame at 1024 x 768,
the frozen petal scene (tests/frozenPetals) or the text in every GLUT font
(tests/frozenText, --page frozenText).

    frozenCompareTest.py --native <program> --pages <folder of its .html>
                         --work <dir> --limit <pixels> [--page <name>]

Run on a display with a window manager (tests/tools/xsession.sh --wm --size
1024x768). The Linux frame is the real program with Mesa, read from its
window through the harness; the browser frame is headless Chromium's
screenshot of the page. Prints how many pixels differ at all and how many by
more than 5 % of full scale in a channel, and how many of those lie on a
polygon's edge; fails when more than --limit differ by more than 5 %. Exits
77 (skipped) when the Linux build is absent, or fails then when
ZRU_LINUX_FRAME_REQUIRED=1 (as CI sets it).
"""

import argparse
import os
import sys

import browser

from zruharness import App, skip_unless_required, steady_picture

SIZE = (1024, 768)
# 5 % of full scale, in levels of 255.
TOLERANCE = 0.05 * 255
# Inside a polygon the two renderers' blending differs by at most this many
# levels (measured: 2); a larger step to a neighbour marks an edge.
BLEND_NOISE = 2


def linux_frame(native):
    app = App([native])
    try:
        app.find_window()
        app.wait_fills_screen()
        frame = steady_picture(app.screenshot, "a steady frame of the Linux program")
        status = app.press_and_wait_exit("Escape")
        if status != 0:
            raise AssertionError("the Linux program ended with status %d" % status)
        return frame
    finally:
        app.kill()


def browser_frame(pages, page, work):
    server = browser.Server(pages)
    chromium = None
    try:
        chromium = browser.Browser(os.path.join(work, "chromium"), *SIZE)
        chromium.driver.get(server.url + page + ".html")
        frame = steady_picture(chromium.screenshot, "a steady frame in the browser")
        chromium.screenshot_png(os.path.join(work, "browser.png"))
        return frame
    finally:
        if chromium:
            chromium.quit()
        server.stop()


def on_edge(image, x, y):
    """Whether a neighbouring pixel differs from (x, y) by more than blending
    noise: the pixel lies on a polygon's edge."""
    here = image.pixel(x, y)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            if (dx or dy) and 0 <= x + dx < image.width and 0 <= y + dy < image.height:
                there = image.pixel(x + dx, y + dy)
                if any(abs(a - b) > BLEND_NOISE for a, b in zip(here, there)):
                    return True
    return False


def far_apart(a, b):
    """The (x, y) of the pixels that differ by more than 5 % in a channel."""
    found = []
    pa, pb = a.pixels, b.pixels
    for i in range(0, len(pa), 3):
        if any(abs(pa[i + k] - pb[i + k]) > TOLERANCE for k in range(3)):
            found.append(((i // 3) % a.width, (i // 3) // a.width))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--limit", type=int, required=True)
    parser.add_argument("--page", default="frozenPetals")
    args = parser.parse_args()
    if not os.access(args.native, os.X_OK):
        skip_unless_required("no Linux build of %s at %s (build the Linux tree first: "
                             "scripts/test.sh, or set ZRU_NATIVE_BUILD_DIR)" % (args.page, args.native),
                             "ZRU_LINUX_FRAME_REQUIRED")
    os.makedirs(args.work, exist_ok=True)
    linux = linux_frame(args.native)
    linux.write(os.path.join(args.work, "linux.ppm"))
    web = browser_frame(args.pages, args.page, args.work)
    if (web.width, web.height) != SIZE or (linux.width, linux.height) != SIZE:
        raise AssertionError("frames of %dx%d (browser) and %dx%d (Linux), not %dx%d"
                             % (web.width, web.height, linux.width, linux.height, *SIZE))
    any_diff = linux.changed_pixels(web)
    apart = far_apart(linux, web)
    edges = sum(1 for x, y in apart if on_edge(linux, x, y) or on_edge(web, x, y))
    print("%s, browser against Linux at %dx%d: %d of %d pixels differ at all, "
          "%d by more than 5 %% (limit %d), %d of those on a polygon's edge"
          % (args.page, SIZE[0], SIZE[1], any_diff, SIZE[0] * SIZE[1], len(apart), args.limit, edges))
    failed = False
    if len(apart) > args.limit:
        print("frozenCompareTest.py: more than %d pixels differ by more than 5 %%" % args.limit, file=sys.stderr)
        failed = True
    # Inside the polygons the pictures agree to within blending precision;
    # only the rasteriser's choice of edge pixels may differ more.
    if edges != len(apart):
        print("frozenCompareTest.py: %d pixels inside polygons differ by more than 5 %%" % (len(apart) - edges),
              file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
