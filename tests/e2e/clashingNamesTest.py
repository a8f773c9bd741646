#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""An application that defines the framework's internal names as its own
globals (tests/clashingNames), run for real: its window fills the screen, its
square is green in the middle (each side used its own variables and
callbacks; red or missing if not), and Esc ends it with status 0 and nothing
written.

    clashingNamesTest.py <program>     (a native executable, or a wrapper that runs it under wine)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from zruharness import App, HarnessError, wait_until  # noqa: E402

GREEN = (0, 255, 0)


def main(program):
    app = App([program])
    try:
        app.find_window()
        app.wait_fills_screen()
        width, height = app.geometry().width, app.geometry().height
        wait_until(lambda: app.screenshot().pixel(width // 2, height // 2),
                   lambda colour: colour == GREEN, "the square in the middle is green")
        status = app.press_and_wait_exit("Escape")
        if status != 0:
            raise HarnessError("exit status after Esc: %s" % status)
        for name, text in (("standard error", app.stderr()), ("standard output", app.stdout())):
            if text:
                raise HarnessError("%s of the run: %r" % (name, text))
    finally:
        app.kill()
    print("clashingNames: runs with its own reshape, display_cb, apps, aaWinX, frameDepth, truncToInt, ...")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except HarnessError as error:
        print("FAIL: %s" % error, file=sys.stderr)
        sys.exit(1)
