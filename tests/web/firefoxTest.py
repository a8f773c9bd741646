#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The site's pages in Firefox ESR, in a window on the session's X display
(tests/tools/xsession.sh --wm): headless Firefox has no WebGL, and there is
no WebDriver for it, so the test drives it as a user would, through the
harness (real keys and pointer through XTEST, the window's own pixels), and
the page's state comes from the test's server (browser.Server's report).

    firefoxTest.py --site <build-web>/site --work <dir>

Exits 77 (skipped) without Firefox ESR, unless ZRU_FIREFOX_REQUIRED=1.
"""

import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import HarnessError, measured, wait_until  # noqa: E402
from zruharness import App, screen_size, skip_unless_required  # noqa: E402

FIREFOX = "/usr/bin/firefox-esr"
# A private profile that starts straight at the page: no first-run pages,
# no update or telemetry traffic, no question about the default browser.
PREFERENCES = """
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.tabs.warnOnClose", false);
"""


class Firefox:
    """Firefox ESR in kiosk mode showing one page, with a profile of its own."""

    def __init__(self, url, work, name):
        self.profile = os.path.join(work, "profile-" + name)
        shutil.rmtree(self.profile, ignore_errors=True)
        os.makedirs(self.profile)
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            f.write(PREFERENCES)
        # The window's title is the page's ("zru") and the browser's name.
        self.app = App([FIREFOX, "--kiosk", "-no-remote", "-profile", self.profile, url],
                       title="zru.*", env={"HOME": work, "MOZ_CRASHREPORTER_DISABLE": "1"})

    def close(self):
        self.app.kill()


def wait_state(server, accept, what):
    return wait_until(server.state, lambda s: s is not None and accept(s), what)


def check_petal_demo(server, work):
    width, height = screen_size()
    firefox = Firefox(server.url + "petalDemo.html", work, "petalDemo")
    try:
        started = time.monotonic()
        firefox.app.find_window()
        full = [0, 0, width, height, width, height]
        wait_state(server, lambda s: s["started"] and s["canvas"] == full, "petalDemo filling the page")
        measured("petalDemo running in Firefox after start", time.monotonic() - started)
        # The petals drawn, in their hues, and turning.
        first = wait_until(firefox.app.screenshot, lambda s: browser.petal_pixels(s)[0] > 1000, "petals in the window")
        lit, off = browser.petal_pixels(first)
        assert off < lit // 100, "%d of %d lit pixels outside the petals' hues" % (off, lit)
        firefox.app.wait_picture_change()
        # F1: the window inside the page; F1 again: the full page.
        firefox.app.press("F1")
        wait_state(server, lambda s: s["canvas"] == [35, 55, width - 70, height - 90, width - 70, height - 90],
                   "the F1 window at (35, 55), (W - 70) x (H - 90)")
        firefox.app.press("F1")
        wait_state(server, lambda s: s["canvas"] == full, "the full page after F1 again")
        # Esc: the page's end state.
        firefox.app.press("Escape")
        state = wait_state(server, lambda s: s["exitStatus"] is not None, "the program's end after Esc")
        assert state["exitStatus"] == 0, state
        assert "zru ended with status 0" in state["message"], state["message"]
        assert state["errors"] == [], "warnings or errors on the console: %r" % state["errors"]
    finally:
        firefox.close()


def check_sketch_pad(server, work):
    firefox = Firefox(server.url + "sketchPad.html", work, "sketchPad")
    try:
        firefox.app.find_window()
        wait_state(server, lambda s: s["started"], "sketchPad running")
        paper = tuple(round(c * 255) for c in (0.95, 0.95, 0.9))

        def painted(shot, y):
            return sum(1 for x in range(200, 601)
                       if any(max(abs(a - b) for a, b in zip(shot.pixel(x, yy), paper)) > 40
                              for yy in range(y - 4, y + 5)))

        wait_until(firefox.app.screenshot, lambda s: painted(s, 300) == 0 and s.pixel(10, 10) == paper,
                   "blank paper")

        def stroke():
            # A drag that may meet a page still settling is dragged again until it shows.
            firefox.app.drag([(200, 300), (600, 300)])
            return firefox.app.screenshot()

        wait_until(stroke, lambda s: painted(s, 300) > 380, "the stroke along the drag's path")
        assert painted(firefox.app.screenshot(), 500) == 0, "paint away from the drag's path"
        firefox.app.press("Escape")
        state = wait_state(server, lambda s: s["exitStatus"] is not None, "the program's end after Esc")
        assert state["exitStatus"] == 0, state
        assert state["errors"] == [], "warnings or errors on the console: %r" % state["errors"]
    finally:
        firefox.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    if not os.path.exists(FIREFOX):
        skip_unless_required("no %s (scripts/ensure-packages.sh firefox installs it)" % FIREFOX,
                             "ZRU_FIREFOX_REQUIRED")
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    server = browser.Server(os.path.abspath(args.site), report=True)
    try:
        for check in (check_petal_demo, check_sketch_pad):
            started = time.monotonic()
            check(server, work)
            measured(check.__name__, time.monotonic() - started)
            print("firefoxTest.py: %s passed" % check.__name__)
    except (AssertionError, HarnessError) as e:
        print("firefoxTest.py: FAIL: %s" % e, file=sys.stderr)
        return 1
    finally:
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
