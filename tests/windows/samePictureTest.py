#!/usr/bin/env python3
"""The same picture on Linux and under wine: the frozen petal scene
(tests/frozenPetals) rendered by the Linux build and by the Windows build
under wine, full screen at the same size on the same display and the same
Mesa; both windows' pixels are read and compared.

    samePictureTest.py --linux <frozenPetals> --windows <command running frozenPetals.exe>
                       [--work <dir>]

Prints the number of differing pixels and fails unless it is 0. Run it
through tests/tools/xsession.sh --wm and tests/windows/wineSession.sh.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import petalDemoTest as e2e  # noqa: E402  (the shared end-to-end helpers)

# Seconds for a window to appear (a cold wine start takes several).
START_DEADLINE = 60.0


def frozen_picture(exe, name, work):
    """Runs exe, waits until its window fills the screen and two screenshots
    agree (the scene is still), ends it with Esc; returns the pixels."""
    e2e.EXE = exe
    demo = e2e.Demo()
    try:
        e2e.START_DEADLINE = START_DEADLINE
        demo.find_window()
        demo.wait_geometry(e2e.fills_screen, "%s: the window fills the screen" % name)
        shots = [demo.screenshot()]

        def settled():
            shots.append(demo.screenshot())
            return shots[-1]
        e2e.wait_until(settled, lambda shot: shot == shots[-2] and any(shot[2]),
                       "%s: two screenshots in a row agree and show the scene" % name,
                       deadline=20.0)
        shot = shots[-1]
        with open(os.path.join(work, name + ".ppm"), "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % shot[:2] + shot[2])
        demo.press("Escape")
        status = demo.proc.wait(timeout=10)
        stdout, stderr = demo.output()
        if status != 0 or stdout or stderr:
            raise AssertionError("%s: status %d after Esc, stdout %r, stderr %r"
                                 % (name, status, stdout, stderr))
        return shot
    finally:
        demo.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--linux", required=True)
    parser.add_argument("--windows", required=True)
    parser.add_argument("--work", default=".")
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    linux = frozen_picture(os.path.abspath(options.linux), "linux", options.work)
    wine = frozen_picture(os.path.abspath(options.windows), "wine", options.work)
    if linux[:2] != wine[:2]:
        sys.exit("FAIL: the windows differ in size: %dx%d on Linux, %dx%d under wine"
                 % (linux[0], linux[1], wine[0], wine[1]))
    a, b = linux[2], wine[2]
    differing = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
    lit = sum(1 for i in range(0, len(a), 3) if any(a[i:i + 3]))
    print("samePicture: %dx%d, %d lit pixels, %d pixels differ between Linux and wine"
          % (linux[0], linux[1], lit, differing))
    if differing:
        sys.exit("FAIL: %d pixels differ (pictures in %s)" % (differing, os.path.abspath(options.work)))


if __name__ == "__main__":
    main()
