#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Measures what F1 does to petalDemo's window on the current X display.

Run by scripts/desktops.sh under one window manager after another; it prints
where the window's content is after each step and what holds, and judges
nothing: a window manager that tiles, or ignores requested positions, is
reported as it behaves.

    f1RoundTrips.py --exe build/petalDemo/petalDemo [--desktop NAME]

Steps: start (full screen?), F1 to the default window, five round trips
through full screen, then the user resizes the window to 640 x 400 and moves
it to (200, 150), and five more round trips; Esc last. Positions are the
content's top-left corner on the screen, as xwininfo reports it.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "tools"))
from zruharness import (App, HarnessError, holds_window, focused_window, run, same_pixel, screen_size,  # noqa: E402
                        wait_until, xwininfo)

ROUND_TRIPS = 5
# Seconds a step may take before it counts as not happening; a hang detector.
STEP_TIMEOUT = 20.0
# Seconds a geometry must hold before it is read: a window manager may first
# resize and then move.
SETTLE = 0.6
USER_SIZE = (640, 400)
USER_PLACE = (200, 150)


def frame_corner(g, window):
    """The top-left corner of the window's frame on the screen: the content
    less the frame extents the window manager reports, or, from one that
    reports none (twm), the corner of the window's top-level ancestor; the
    content's own corner where there is no frame."""
    if g.extents is not None:
        left, _right, top, _bottom = g.extents
        return g.x - left, g.y - top
    top_level = window
    while True:
        out = run("xwininfo", "-children", "-id", top_level).stdout.decode()
        root = parent = None
        for line in out.splitlines():
            if line.strip().startswith("Root window id:"):
                root = line.split(":", 1)[1].split()[0]
            elif line.strip().startswith("Parent window id:"):
                parent = line.split(":", 1)[1].split()[0]
        if parent is None or parent == root:
            break
        top_level = parent
    info = xwininfo("-id", top_level)
    return info["Absolute upper-left X"], info["Absolute upper-left Y"]


def settled(app, accept, what):
    """The geometry once accept() has held for SETTLE seconds, or the last one
    seen and False after STEP_TIMEOUT."""
    try:
        return wait_until(app.geometry, accept, what, timeout=STEP_TIMEOUT, settle=SETTLE), True
    except HarnessError:
        return app.geometry(), False


def is_window(g):
    return g.viewable and not g.fills_screen()


def place(g):
    return "(%d, %d)" % (g.x, g.y)


def place_of(point):
    return "(%d, %d)" % point


def press(app, key):
    """Presses key over the window; first clicks it, as a user would, when a
    click-to-focus window manager has not given it the keyboard."""
    if not holds_window(focused_window(), app.window):
        g = app.geometry()
        app.click(g.width // 2, g.height // 2)
    app.press(key)


def round_trips(app, lines):
    """Five F1 round trips; returns the content positions after each and
    whether every switch to full screen filled the screen."""
    positions = []
    full_every_time = True
    for _ in range(ROUND_TRIPS):
        press(app, "F1")
        _, full = settled(app, lambda g: g.fills_screen(), "F1 fills the screen")
        full_every_time = full_every_time and full
        press(app, "F1")
        g, _ = settled(app, is_window, "F1 gives a window")
        positions.append(g)
    lines.append("  round trips: " + " ".join(place(g) for g in positions)
                 + ("" if full_every_time else "  (not always full screen in between)"))
    return positions, full_every_time


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--desktop", default=os.environ.get("ZRU_DESKTOP", "?"))
    options = parser.parse_args()
    width, height = screen_size()
    lines = ["%s on a %dx%d screen" % (options.desktop, width, height)]
    holds = []

    app = App([os.path.abspath(options.exe)])
    try:
        app.find_window(timeout=60)
        start, full = settled(app, lambda g: g.fills_screen(), "the window fills the screen")
        lines.append("  start: %r" % start)
        holds.append(("full screen at start", full))

        press(app, "F1")
        first, _ = settled(app, is_window, "F1 gives a window")
        corner = frame_corner(first, app.window)
        lines.append("  F1: %r, frame at %s" % (first, place_of(corner)))
        default = (first.width, first.height) == (width - 70, height - 90) and same_pixel(corner, (35, 55))
        holds.append(("default window framed at (35, 55)", default))
        trips, full = round_trips(app, lines)
        holds.append(("5 round trips, same pixel", all(
            (g.width, g.height) == (first.width, first.height) and same_pixel((g.x, g.y), (first.x, first.y))
            for g in trips)))
        holds.append(("full screen each time", full))

        app.resize_window(*USER_SIZE)
        app.move_window(*USER_PLACE)
        moved, _ = settled(app, lambda g: is_window(g) and (g.width, g.height) == USER_SIZE,
                           "the window manager resizes the window")
        lines.append("  user's window (asked %dx%d framed at %r): %r" % (USER_SIZE + (USER_PLACE, moved)))
        trips, _ = round_trips(app, lines)
        holds.append(("user's window restored 5 times", all(
            (g.width, g.height) == (moved.width, moved.height) and same_pixel((g.x, g.y), (moved.x, moved.y))
            for g in trips)))

        press(app, "Escape")
        status = app.wait_exit()
        quiet = app.stdout() == "" and app.stderr() == ""
        lines.append("  Esc: status %d, %s" % (status, "nothing written" if quiet else "wrote: %r"
                                               % (app.stdout() + app.stderr())))
        holds.append(("Esc -> 0, silent", status == 0 and quiet))
    except HarnessError as e:
        lines.append("  stopped: %s" % e)
    finally:
        app.kill()
    for line in lines:
        print(line)
    print("  holds: " + ", ".join("%s %s" % (what, "yes" if ok else "NO") for what, ok in holds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
