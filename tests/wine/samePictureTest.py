#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The same picture on Linux and under wine: a still frame (the frozen petal
scene of tests/frozenPetals, the text of tests/frozenText) rendered by the
Linux build and by the Windows build under wine, full screen at the same
size on the same display and the same Mesa; both windows' pixels are read
and compared.

    samePictureTest.py --linux <program> --windows <command running its .exe>
                       [--work <dir>]

Prints the number of differing pixels and fails unless it is 0; both
pictures are kept in the work folder. Run it through
tests/tools/xsession.sh --wm and tests/wine/wineSession.sh.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from zruharness import App, steady_picture  # noqa: E402


def frozen_picture(command, name, work):
    """Runs the program, waits until its window fills the screen and two
    screenshots in a row agree and show the scene, ends it with Esc (status
    0, nothing written); returns the picture."""
    app = App([command])
    try:
        app.find_window()
        app.wait_fills_screen()
        picture = steady_picture(app.screenshot, "%s: the scene" % name)
        picture.write(os.path.join(work, name + ".ppm"))
        status = app.press_and_wait_exit("Escape")
        if status != 0 or app.stdout() or app.stderr():
            raise AssertionError("%s: status %d after Esc, stdout %r, stderr %r"
                                 % (name, status, app.stdout(), app.stderr()))
        return picture
    finally:
        app.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--linux", required=True)
    parser.add_argument("--windows", required=True)
    parser.add_argument("--work", default=".")
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    linux = frozen_picture(os.path.abspath(options.linux), "linux", options.work)
    wine = frozen_picture(os.path.abspath(options.windows), "wine", options.work)
    if (linux.width, linux.height) != (wine.width, wine.height):
        sys.exit("FAIL: the windows differ in size: %dx%d on Linux, %dx%d under wine"
                 % (linux.width, linux.height, wine.width, wine.height))
    differing = linux.changed_pixels(wine)
    lit = sum(1 for i in range(0, len(linux.pixels), 3) if any(linux.pixels[i:i + 3]))
    print("samePicture: %dx%d, %d lit pixels, %d pixels differ between Linux and wine"
          % (linux.width, linux.height, lit, differing))
    if differing:
        sys.exit("FAIL: %d pixels differ (both pictures in %s)" % (differing, os.path.abspath(options.work)))


if __name__ == "__main__":
    main()
