#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""End-to-end test of the sketch pad on a real X display with a window manager.

Run it through tests/tools/xsession.sh --wm. The real pointer, moved through
XTEST by the project's harness (tests/tools/zruharness.py), paints strokes;
screenshots of the window must show each stroke where the pointer went, in
the colour that zruColorHsb gives its hue (printed by sketchColours), on
plain paper everywhere else (but for the help line along the bottom). The colour key changes the colour of the next
stroke only. After F1 the window is smaller and the pointer still paints
under itself. Esc ends the program with status 0, and nothing is written to
standard error. Every wait is a bounded wait for the picture to become
right, so a slow machine only takes longer.

    sketchPadTest.py <sketchPad executable> <sketchColours> <work dir>
"""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from zruharness import HANG_TIMEOUT, RESEND_MAX, App, HarnessError, screen_size, send_until, wait_until  # noqa: E402

TOLERANCE = 3  # 8-bit steps allowed per channel
GRID_STEP = 7  # pixels between the paper samples


def near(a, b):
    return all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def distance_to_path(px, py, path):
    best = math.hypot(px - path[0][0], py - path[0][1])
    for (ax, ay), (bx, by) in zip(path, path[1:]):
        dx, dy = bx - ax, by - ay
        len2 = dx * dx + dy * dy
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / len2)) if len2 else 0.0
        best = min(best, math.hypot(px - (ax + t * dx), py - (ay + t * dy)))
    return best


class Expectations:
    """The colours from sketchColours, for the strokes of the test."""

    def __init__(self, tool, presses):
        out = subprocess.run([tool, *map(str, presses)], stdout=subprocess.PIPE, check=True,
                             timeout=HANG_TIMEOUT).stdout.decode()
        self.stroke = {}
        for line in out.splitlines():
            f = line.split()
            if f[0] == "paper":
                self.paper = tuple(map(int, f[1:]))
            elif f[0] == "clearance":
                self.clearance = float(f[1])
            elif f[0] == "help":
                self.help = tuple(map(float, f[1:]))
            elif f[0] == "stroke":
                self.stroke[int(f[1])] = tuple(map(int, f[2:]))


def problems(image, strokes, colours):
    """What the picture gets wrong, for strokes [(presses, [(x, y), ...])]:
    pixels along each path (every two pixels) not in the stroke's colour,
    paper pixels on a grid clear of all paths not in the paper colour."""
    found = []
    for i, (presses, path) in enumerate(strokes):
        colour = colours.stroke[presses]
        if near(colour, colours.paper):
            found.append("stroke colour %r cannot be told from the paper" % (colour,))
        for other, _ in strokes:
            if other != presses and near(colour, colours.stroke[other]):
                found.append("strokes after %d and %d presses have the same colour" % (presses, other))
        for (ax, ay), (bx, by) in zip(path, path[1:] + path[-1:]):
            steps = max(1, int(math.hypot(bx - ax, by - ay) / 2.0))
            for k in range(steps + 1):
                x = round(ax + (bx - ax) * k / steps)
                y = round(ay + (by - ay) * k / steps)
                if not (0 <= x < image.width and 0 <= y < image.height):
                    found.append("the path leaves the window at (%d, %d)" % (x, y))
                    continue
                # Where strokes cross, the later one lies on top.
                if any(distance_to_path(x, y, p) < colours.clearance for _, p in strokes[i + 1:]):
                    continue
                seen = image.pixel(x, y)
                if not near(seen, colour):
                    found.append("stroke pixel (%d, %d): %r, expected %r" % (x, y, seen, colour))
    paper = 0
    for y in range(GRID_STEP // 2, image.height, GRID_STEP):
        for x in range(GRID_STEP // 2, image.width, GRID_STEP):
            if any(distance_to_path(x, y, p) < colours.clearance for _, p in strokes):
                continue
            # The help line along the bottom (its box counts y up from the bottom row).
            x0, y0, x1, y1 = colours.help
            if x0 < x < x1 and y0 < image.height - 1 - y < y1:
                continue
            paper += 1
            seen = image.pixel(x, y)
            if not near(seen, colours.paper):
                found.append("paper pixel (%d, %d): %r, expected %r" % (x, y, seen, colours.paper))
    if paper == 0:
        found.append("no paper pixel left to check")
    return found


def expect_picture(app, what, strokes, colours):
    """Reads the window's pictures until one is right; fails with the last
    picture's faults after the hang timeout."""
    started = time.monotonic()
    def faults():
        found = problems(app.screenshot(), strokes, colours)
        return "%d faults%s" % (len(found), ", the first: " + "; ".join(found[:10]) if found else "")
    wait_until(faults, lambda text: text == "0 faults", what)
    print("%s: right after %.0f ms (measured)" % (what, 1000 * (time.monotonic() - started)))


def expect_stroke(app, path, what, strokes, colours):
    """Drags along path until the picture is right. At each corner the drag
    waits until the corner shows the stroke's colour, so that no corner is
    cut by motion events merged in the program's queue; a drag whose corner
    does not show within RESEND_MAX seconds (its press came before the
    program took pointer input, say) ends and is drawn again. A stroke drawn
    again over itself, in the same colour and on top, leaves the same
    picture."""
    colour = colours.stroke[strokes[-1][0]]

    def corner_shown(x, y):
        try:
            wait_until(lambda: app.screenshot().pixel(x, y), lambda seen: near(seen, colour),
                       "the corner (%d, %d) painted" % (x, y), timeout=RESEND_MAX)
            return True
        except HarnessError:
            return False

    def faults():
        found = problems(app.screenshot(), strokes, colours)
        return "%d faults%s" % (len(found), ", the first: " + "; ".join(found[:10]) if found else "")
    started = time.monotonic()
    send_until(lambda: app.drag(path, at_vertex=corner_shown), faults, lambda text: text == "0 faults", what)
    print("%s: right after %.0f ms (measured)" % (what, 1000 * (time.monotonic() - started)))


def pairs(*xy):
    return list(zip(xy[::2], xy[1::2]))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: sketchPadTest.py <sketchPad> <sketchColours> <work dir>")
    exe, tool, _work = sys.argv[1:]
    colours = Expectations(tool, [0, 1, 3])
    app = App([exe])
    try:
        app.find_window()
        app.wait_fills_screen()
        expect_picture(app, "the fresh pad is plain paper", [], colours)

        # First stroke: a zigzag in the upper left quarter, at the first hue.
        s1 = pairs(100, 120, 300, 200, 160, 320, 420, 330)
        expect_stroke(app, s1, "the first stroke where the pointer went", [(0, s1)], colours)

        # The colour key, then a second stroke that crosses the first one.
        app.press("c")
        s2 = pairs(250, 110, 250, 420, 600, 420)
        expect_stroke(app, s2, "the second stroke in the next colour", [(0, s1), (1, s2)], colours)

        # Two more presses, a third stroke.
        app.press("c")
        app.press("c")
        s3 = pairs(700, 600, 900, 650)
        expect_stroke(app, s3, "the third stroke", [(0, s1), (1, s2), (3, s3)], colours)

        # F1: an ordinary window, 70 x 90 pixels smaller. The strokes keep
        # their pixel coordinates from the lower-left corner, so in the
        # smaller window they sit 90 pixels higher; a new stroke is painted
        # under the pointer.
        width, height = screen_size()
        app.press("F1")
        app.wait_geometry(lambda g: (g.width, g.height) == (width - 70, height - 90),
                          "F1 gives a %dx%d window" % (width - 70, height - 90))

        def up(path):
            return [(x, y - 90) for x, y in path]
        s4 = pairs(500, 150, 800, 250)
        expect_stroke(app, s4, "the strokes in the window after F1",
                      [(0, up(s1)), (1, up(s2)), (3, up(s3)), (3, s4)], colours)

        status = app.press_and_wait_exit("Escape")
        if status != 0:
            raise HarnessError("exit status %d after Esc" % status)
        if app.stderr():
            raise HarnessError("standard error is not empty: %s" % app.stderr())
    except HarnessError as e:
        print("FAIL: %s" % e, file=sys.stderr)
        sys.exit(1)
    finally:
        app.kill()
    print("sketch pad end-to-end test passed")


if __name__ == "__main__":
    main()
