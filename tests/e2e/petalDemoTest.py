#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""End-to-end tests of the real petalDemo executable.

They need an X display, with a window manager or none; tests/tools/xsession.sh
--wm gives them a private Xvfb display with openbox (--wm=NAME another). Keys are pressed as a
user would, through the project's harness (tests/tools/zruharness.py):
xdotool through XTEST, with the pointer moved over the window first. No
verdict depends on the machine's speed; latencies are printed as
measurements.

    petalDemoTest.py --exe build/petalDemo/petalDemo [unittest arguments]

e.g. `... --exe ... WindowModeTest` runs one group; --platform-frame 4,23
adapts it to a program run under wine.
"""

import argparse
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from zruharness import App, same_pixel, screen_size  # noqa: E402

EXE = None
# The left and top sizes of the frame that GLUT places at a requested
# position, when the program's platform counts them differently from the
# window manager's extents (--platform-frame): under wine, the Windows frame
# inside the window manager's. None: the window manager's extents.
PLATFORM_FRAME = None


def fills_screen(g):
    return g.fills_screen()


# Round trips through full screen that the window-mode tests make.
ROUND_TRIPS = 5


def default_frame_corner(g):
    """Where the first window's frame belongs: at (35, 55), or, under a window
    manager that keeps every frame on the screen (metacity), as near to it as
    the frame fits."""
    width, height = screen_size()
    if PLATFORM_FRAME or g.extents is None:
        return 35, 55
    left, right, top, bottom = g.extents
    return min(35, width - (g.width + left + right)), min(55, height - (g.height + top + bottom))


def is_default_window(g):
    """Client (screen width - 70) x (screen height - 90) with its frame at
    (35, 55): the content starts there plus the frame's left and top (where
    there is no frame, the content starts there)."""
    width, height = screen_size()
    left, top = PLATFORM_FRAME or g.frame_offset()
    x, y = default_frame_corner(g)
    return (g.viewable and (g.width, g.height) == (width - 70, height - 90)
            and same_pixel((g.x, g.y), (x + left, y + top)))


def is_window_at(size, origin):
    """A test for a client window of this size with its content at origin."""
    return lambda g: g.viewable and (g.width, g.height) == size and same_pixel((g.x, g.y), origin)


class DemoTestCase(unittest.TestCase):
    def start(self, args=()):
        demo = App([EXE, *args])
        self.addCleanup(demo.kill)
        demo.find_window()
        return demo

    def assert_esc_ends_quietly(self, demo):
        """Esc ends the process with status 0 (how long it took is printed,
        not judged), and the whole run wrote nothing."""
        self.assertEqual(demo.press_and_wait_exit("Escape"), 0, "exit status after Esc")
        self.assertEqual(demo.stderr(), "", "standard error of the whole run")
        self.assertEqual(demo.stdout(), "", "standard output of the whole run")


class FullScreenTest(DemoTestCase):
    def test_window_titled_zru_fills_the_screen_and_esc_ends_it(self):
        demo = self.start()
        demo.wait_geometry(fills_screen, "the window fills the screen %dx%d" % screen_size())
        self.assert_esc_ends_quietly(demo)

    def test_command_line_arguments_change_nothing(self):
        # Options GLUT would act on if it saw them, and some that nobody knows.
        cases = [
            ["--help", "-geometry", "10x10", "foo"],
            ["-display", "nowhere:99", "-iconic", "-gldebug", "-direct"],
            ["-geometry", "200x100+5+5", "--", "", "zru"],
        ]
        for args in cases:
            with self.subTest(args=args):
                demo = self.start(args)
                demo.wait_geometry(fills_screen, "the window fills the screen %dx%d" % screen_size())
                self.assert_esc_ends_quietly(demo)


def moved_offset(g):
    """Where the content lands relative to the point the window was moved to
    through the window manager: inside its frame; under wine (PLATFORM_FRAME
    given) wine puts the content window itself there."""
    return (0, 0) if PLATFORM_FRAME else g.frame_offset()


class WindowModeTest(DemoTestCase):
    def round_trips(self, demo, size, origin):
        """F1 to full screen and F1 back, ROUND_TRIPS times: each time the
        content comes back to the same pixel at the same size."""
        for trip in range(1, ROUND_TRIPS + 1):
            demo.press("F1")
            demo.wait_geometry(fills_screen, "round trip %d: F1 fills the screen" % trip)
            demo.press("F1")
            demo.wait_geometry(is_window_at(size, origin),
                               "round trip %d: F1 brings the %dx%d window back to %r"
                               % (trip, size[0], size[1], origin))

    def test_f1_switches_between_full_screen_and_the_default_window(self):
        demo = self.start()
        width, height = screen_size()
        demo.wait_geometry(fills_screen, "at start the window fills the screen")
        demo.press("F1")
        first = demo.wait_geometry(
            is_default_window, "F1 gives a %dx%d window framed at (35, 55)" % (width - 70, height - 90))
        self.round_trips(demo, (first.width, first.height), (first.x, first.y))
        self.assert_esc_ends_quietly(demo)

    def test_f1_restores_the_window_as_it_was_at_the_switch_to_full_screen(self):
        demo = self.start()
        width, height = screen_size()
        demo.wait_geometry(fills_screen, "at start the window fills the screen")
        demo.press("F1")
        demo.wait_geometry(is_default_window, "F1 gives the default window")
        # The user resizes and moves the window through the window manager,
        # which places the frame where it is asked to.
        size = (width // 2, height // 2)
        demo.resize_window(*size)
        demo.move_window(200, 150)
        moved = demo.wait_geometry(
            lambda g: is_window_at(size, tuple(a + b for a, b in zip((200, 150), moved_offset(g))))(g),
            "the window manager resizes the window to %dx%d and frames it at (200, 150)" % size)
        self.round_trips(demo, size, (moved.x, moved.y))
        # Esc works from a window too.
        self.assert_esc_ends_quietly(demo)


class AnimationTest(DemoTestCase):
    def test_picture_changes(self):
        demo = self.start()
        demo.wait_fills_screen()
        width, height = screen_size()
        first = demo.screenshot()
        self.assertEqual((first.width, first.height), (width, height), "screenshot size")
        self.assertFalse(first.is_black(), "the screenshot shows nothing but black")
        # A new picture, however long the machine takes to draw it.
        demo.wait_picture_change()
        second = demo.screenshot()
        self.assertFalse(second.is_black(), "the later screenshot shows nothing but black")
        self.assertGreater(first.changed_pixels(second), 0, "pixels changed between the two screenshots")
        self.assert_esc_ends_quietly(demo)


def main():
    global EXE, PLATFORM_FRAME
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--exe", required=True, help="path of the petalDemo executable")
    parser.add_argument("--platform-frame", help="LEFT,TOP: the platform's own frame sizes, in pixels")
    options, rest = parser.parse_known_args()
    EXE = os.path.abspath(options.exe)
    if options.platform_frame:
        PLATFORM_FRAME = tuple(int(v) for v in options.platform_frame.split(","))
    if not os.environ.get("DISPLAY"):
        sys.exit("petalDemoTest.py: no DISPLAY; run it through tests/tools/xsession.sh --wm")
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
