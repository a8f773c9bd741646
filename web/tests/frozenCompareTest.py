#!/usr/bin/env python3
"""The same picture in the browser and on Linux: the frozen petal scene at 1024 x 768.

    frozenCompareTest.py --native <frozenPetals executable> --pages <folder of frozenPetals.html>
                         --work <dir> --limit <pixels>

The Linux frame is the real program on Xvfb with Mesa under openbox
(tests/tools/xsession.sh, web/tests/linuxFrame.sh); the browser frame is
headless Chromium's screenshot of the page. Prints how many pixels differ at
all and by more than 5 % of full scale in any channel; fails when the latter
exceeds --limit. Exits 77 (skipped) when the Linux build is absent.
"""

import argparse
import os
import subprocess
import sys

import browser

SIZE = (1024, 768)
SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def linux_frame(native, work):
    out = os.path.join(work, "linux.ppm")
    subprocess.run([os.path.join(ROOT, "tests/tools/xsession.sh"), "--wm", "--size", "%dx%d" % SIZE, "--",
                    os.path.join(HERE, "linuxFrame.sh"), native, out], check=True, timeout=120)
    with open(out, "rb") as f:
        return browser.parse_ppm(f.read())


def browser_frame(pages, work):
    server = browser.Server(pages)
    chromium = None
    try:
        chromium = browser.Browser(os.path.join(work, "chromium"), *SIZE)
        chromium.driver.get(server.url + "frozenPetals.html")

        # The scene is frozen: the first non-black shot that the next one repeats.
        state = {"last": None}

        def steady():
            shot = chromium.screenshot()
            same = shot == state["last"] and any(shot[2])
            state["last"] = shot
            return shot if same else False
        shot = browser.wait_until(steady, "a steady frozen frame in the browser", 60.0)
        chromium.screenshot_png(os.path.join(work, "browser.png"))
        return shot
    finally:
        if chromium:
            chromium.quit()
        server.stop()


def compare(a, b):
    """(pixels differing at all, pixels differing by more than 5 % in a channel, largest difference)."""
    if a[:2] != b[:2]:
        raise AssertionError("the frames differ in size: %dx%d and %dx%d" % (a[0], a[1], b[0], b[1]))
    any_diff = over = 0
    largest = 0
    da, db = a[2], b[2]
    for i in range(0, len(da), 3):
        d = max(abs(da[i] - db[i]), abs(da[i + 1] - db[i + 1]), abs(da[i + 2] - db[i + 2]))
        if d:
            any_diff += 1
            largest = max(largest, d)
            if d > 0.05 * 255:
                over += 1
    return any_diff, over, largest


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--limit", type=int, required=True)
    args = parser.parse_args()
    if not os.access(args.native, os.X_OK):
        print("frozenCompareTest.py: skipped: no Linux build of frozenPetals at %s "
              "(build the Linux tree first: scripts/test.sh, or set ZRU_NATIVE_BUILD_DIR)" % args.native)
        return SKIPPED
    os.makedirs(args.work, exist_ok=True)
    linux = linux_frame(args.native, args.work)
    web = browser_frame(args.pages, args.work)
    any_diff, over, largest = compare(linux, web)
    total = SIZE[0] * SIZE[1]
    print("frozen petals, browser against Linux at %dx%d: %d of %d pixels differ at all, "
          "%d by more than 5 %% (limit %d), largest channel difference %d"
          % (SIZE[0], SIZE[1], any_diff, total, over, args.limit, largest))
    if not any(linux[2]):
        print("the Linux frame is black", file=sys.stderr)
        return 1
    if over > args.limit:
        print("frozenCompareTest.py: %d pixels differ by more than 5 %%, more than the limit %d"
              % (over, args.limit), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
