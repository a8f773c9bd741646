#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The applications' pages in a real headless Chromium.

    pagesTest.py --site <build-web>/site --test-pages <build-web>/tests/web --work <dir>
                 [--size WxH] [unittest arguments]

Keys, clicks and drags are real input events sent through chromedriver; the
pictures are the browser's own screenshots. Every wait is bounded by the
harness's hang timeout; how long a thing took is printed as a measurement,
never judged.
"""

import argparse
import colorsys
import os
import sys
import time
import unittest
import urllib.request

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser

from browser import HarnessError, measured, wait_until

SITE = None
TEST_PAGES = None
WORK = None
WIDTH, HEIGHT = 1024, 768
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "LICENSE.txt"), encoding="utf-8") as f:
    LICENCE = f.read()

# What emscripten's GL emulation writes on the error stream at start; the
# docs/web.md lists them. Anything else on the console is a fault.
EMULATION_NOTICES = (
    "WARNING: using emscripten GL emulation. This is a collection of limited workarounds",
    "WARNING: using emscripten GL emulation unsafe opts.",
    "WARNING: using emscripten GL immediate mode emulation.",
)


def unexpected(entries):
    return [e for e in entries if not any(notice in e[1] for notice in EMULATION_NOTICES)]


class PageCase(unittest.TestCase):
    """One browser and one server per test, both ended afterwards."""

    program = None
    hold_wasm = False  # the .wasm held back until the test releases it
    test_page = False  # served from the test applications' folder, not the site
    browser_args = ()

    def setUp(self):
        self.server = browser.Server(TEST_PAGES if self.test_page else SITE, hold_wasm=self.hold_wasm)
        self.addCleanup(self.server.stop)
        self.browser = browser.Browser(os.path.join(WORK, self.id().split(".")[-1]), WIDTH, HEIGHT,
                                       self.browser_args)
        self.addCleanup(self.browser.quit)

    def open(self, wait_for_frame=True):
        """Loads the program's page; returns its first frame (when waiting for one)."""
        self.browser.driver.get(self.server.url + self.program + ".html")
        return self.wait_for_frame() if wait_for_frame else None

    def canvas(self):
        """The canvas's place and size in the page and its drawing-buffer size."""
        return tuple(self.browser.js(
            "var c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height, c.width, c.height];"))

    def started(self):
        return self.browser.js("return typeof Module !== 'undefined' && Module.calledRun === true") is True

    def wait_for_frame(self):
        """Waits until the program runs and something other than black is on the page."""
        return wait_until(lambda: self.started() and self.browser.screenshot(),
                          lambda shot: shot and not shot.is_black(), "a first frame on the page")

    def wait_canvas(self, want, what):
        return wait_until(self.canvas, lambda c: c == want, what)

    def press(self, key):
        ActionChains(self.browser.driver).send_keys(key).perform()

    def wait_inputs_handled(self):
        """Sends a marker key after the inputs so far and waits until the page
        has seen it and drawn two frames since: by then it has handled every
        earlier input (events keep their order). The marker, z, means nothing
        to the programs."""
        self.browser.js(
            "window.zruTestMarker = {seen: false, frames: 0};"
            "window.addEventListener('keydown', function (e) {"
            "  if (e.key !== 'z' || window.zruTestMarker.seen) return;"
            "  window.zruTestMarker.seen = true;"
            "  (function count() { if (++window.zruTestMarker.frames < 3) requestAnimationFrame(count); })();"
            "}, true);")
        self.press("z")
        wait_until(lambda: self.browser.js("return window.zruTestMarker.frames"),
                   lambda frames: frames >= 3, "the page handles a marker key and draws two frames after it")

    def exit_status(self):
        return self.browser.js("return window.zruExitStatus")

    def message(self):
        return self.browser.js("return document.getElementById('zruMessage').innerText")

    def press_and_wait_exit(self, key):
        """Presses the key and returns the exit status the page reports."""
        self.press(key)
        since = time.monotonic()
        status = wait_until(self.exit_status, lambda s: s is not None, "zruExitStatus after the key")
        measured("end of the runtime after the key", time.monotonic() - since)
        return status

    def escape_ends_with_status_0(self):
        self.assertEqual(self.press_and_wait_exit(Keys.ESCAPE), 0)
        text = self.message()
        self.assertIn("zru ended with status 0", text)
        self.assertIn("Reload the page", text)

    def assert_console_clean(self):
        self.assertEqual(unexpected(self.browser.console()), [])


class PetalDemoTest(PageCase):
    program = "petalDemo"

    def assert_fills_page(self, width, height):
        self.wait_canvas((0, 0, width, height, width, height), "the canvas fills the %dx%d page" % (width, height))

    def test_page_is_the_screen(self):
        """Title, full page at start, F1 window and back, the page resized while full."""
        self.open()
        self.assertEqual(self.browser.driver.title, "zru")
        self.assert_fills_page(WIDTH, HEIGHT)
        self.press(Keys.F1)
        window = (35, 55, WIDTH - 70, HEIGHT - 90, WIDTH - 70, HEIGHT - 90)
        self.wait_canvas(window, "the F1 window (left, top, size, drawing-buffer size)")
        self.press(Keys.F1)
        self.assert_fills_page(WIDTH, HEIGHT)
        self.browser.set_viewport(WIDTH - 100, HEIGHT - 50)
        self.assert_fills_page(WIDTH - 100, HEIGHT - 50)
        self.assert_console_clean()

    def test_petals_in_their_hues_and_turning(self):
        self.open()
        first = self.wait_for_frame()
        second = wait_until(self.browser.screenshot, lambda s: s.changed_pixels(first) > 0,
                            "a new picture after the first frame")
        self.browser.screenshot_png(os.path.join(WORK, "petalDemo-%dx%d.png" % (WIDTH, HEIGHT)))
        data = second.pixels
        # Every clearly lit pixel has a hue between the first pass's and the
        # last one's (0.2 to 0.4 turns): blends of those colours over black
        # stay there. White or grey shards, or colours mixed into other
        # channels, fall outside.
        off_hue = 0
        lit = 0
        for i in range(0, len(data), 3):
            r, g, b = data[i], data[i + 1], data[i + 2]
            if max(r, g, b) < 24:
                continue
            lit += 1
            h, s, _v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
            if not (0.18 <= h <= 0.42 and s >= 0.6):
                off_hue += 1
        self.assertGreater(lit, 1000, "hardly any petal on the page")
        self.assertLess(off_hue, lit // 100, "%d of %d lit pixels outside the petals' hues" % (off_hue, lit))
        # One translucent layer of the first and of the last pass over black:
        # 0.15 x (0.672, 0.8, 0.16) and 0.15 x (0.16, 0.8, 0.416).
        for colour in ((0.672, 0.8, 0.16), (0.16, 0.8, 0.416)):
            want = tuple(round(0.15 * c * 255) for c in colour)
            found = sum(1 for i in range(0, len(data), 3)
                        if all(abs(data[i + k] - want[k]) <= 2 for k in range(3)))
            self.assertGreater(found, 0, "no pixel shows one layer of the pass colour %r" % (want,))
        self.assert_console_clean()

    def test_escape_ends_with_status_0(self):
        self.open()
        self.assertIsNone(self.exit_status(), "zruExitStatus is defined while the program runs")
        self.escape_ends_with_status_0()
        # Keys and the pointer after the wind-down reach nothing and throw nothing.
        ActionChains(self.browser.driver).move_by_offset(200, 200).click().send_keys("a" + Keys.F1 + Keys.ESCAPE).perform()
        self.wait_inputs_handled()
        self.assertEqual(self.exit_status(), 0)
        self.assert_console_clean()


class EarlyInputTest(PageCase):
    """Keys and the pointer while the program is still loading are ignored."""

    program = "petalDemo"
    hold_wasm = True

    def test_input_before_start(self):
        self.open(wait_for_frame=False)
        ActionChains(self.browser.driver).move_by_offset(300, 300).click().send_keys(
            Keys.F1 + "x" + Keys.ESCAPE).perform()
        self.assertFalse(self.started(), "the program started before the input; the wasm was not held back")
        self.server.release()
        self.wait_for_frame()
        self.wait_inputs_handled()
        self.assertEqual(self.canvas(), (0, 0, WIDTH, HEIGHT, WIDTH, HEIGHT))
        self.assertIsNone(self.exit_status())
        self.assert_console_clean()


class SketchPadTest(PageCase):
    program = "sketchPad"

    def drag(self, points):
        """A left-button drag through the page points, in small steps."""
        chain = ActionChains(self.browser.driver, duration=10)
        body = self.browser.driver.find_element("tag name", "body")
        x0, y0 = points[0]
        chain.move_to_element_with_offset(body, x0 - WIDTH // 2, y0 - HEIGHT // 2).click_and_hold()
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            # Relative moves from the previous point, four pixels at a time.
            steps = max(abs(xb - xa), abs(yb - ya)) // 4
            px, py = xa, ya
            for k in range(1, steps + 1):
                nx = xa + (xb - xa) * k // steps
                ny = ya + (yb - ya) * k // steps
                chain.move_by_offset(nx - px, ny - py)
                px, py = nx, ny
        chain.release().perform()

    def painted_along(self, shot, y, x_from, x_to):
        """How many of the columns x_from..x_to have a stroke pixel within 4 rows of y."""
        paper = tuple(round(c * 255) for c in (0.95, 0.95, 0.9))
        hits = 0
        for x in range(x_from, x_to + 1):
            if any(max(abs(a - b) for a, b in zip(shot.pixel(x, yy), paper)) > 40 for yy in range(y - 4, y + 5)):
                hits += 1
        return hits

    def stroke_colour(self, shot, y, x_from, x_to):
        """The most saturated pixel near the path: the stroke's colour."""
        best = None
        for x in range(x_from, x_to + 1, 5):
            for yy in range(y - 4, y + 5):
                p = shot.pixel(x, yy)
                s = max(p) - min(p)
                if best is None or s > best[0]:
                    best = (s, p)
        return best[1]

    def test_drag_paints_colour_key_and_escape(self):
        self.open()
        blank = self.browser.screenshot()
        self.assertEqual(self.painted_along(blank, 300, 200, 600), 0, "the paper is not blank at start")
        self.drag([(200, 300), (600, 300)])
        # Nearly every column along the path painted (the ends may fall between samples).
        shot = wait_until(self.browser.screenshot, lambda s: self.painted_along(s, 300, 200, 600) > 380,
                          "the stroke along the drag's path")
        first = self.stroke_colour(shot, 300, 220, 580)
        # Nothing painted away from the path.
        self.assertEqual(self.painted_along(shot, 500, 200, 600), 0)
        self.press("c")
        self.drag([(200, 450), (600, 450)])
        shot = wait_until(self.browser.screenshot, lambda s: self.painted_along(s, 450, 200, 600) > 380,
                          "the second stroke along its path")
        second = self.stroke_colour(shot, 450, 220, 580)
        self.assertGreater(max(abs(a - b) for a, b in zip(first, second)), 40,
                           "the colour key did not change the colour: %r then %r" % (first, second))
        self.escape_ends_with_status_0()
        self.assert_console_clean()


class HelloTest(PageCase):
    program = "hello"

    def square_centre(self, shot):
        """The centre of the lit pixels (the square on black), or None."""
        width, height, data = shot.width, shot.height, shot.pixels
        xs = ys = n = 0
        for y in range(0, height):
            row = y * width * 3
            for x in range(0, width):
                i = row + x * 3
                if data[i] > 40 or data[i + 1] > 40 or data[i + 2] > 40:
                    xs += x
                    ys += y
                    n += 1
        return (xs / n, ys / n, n) if n else None

    def test_square_follows_the_pointer(self):
        self.open()
        body = self.browser.driver.find_element("tag name", "body")
        for x, y in ((300, 200), (700, 500)):
            ActionChains(self.browser.driver).move_to_element_with_offset(
                body, x - WIDTH // 2, y - HEIGHT // 2).perform()
            # The square spans the 40 pixels from x - 20 to x + 19: its centre is x - 0.5.
            centre = wait_until(lambda: self.square_centre(self.browser.screenshot()),
                                lambda c: c is not None and abs(c[0] - x) <= 1 and abs(c[1] - y) <= 1,
                                "the square centred on the pointer at (%d, %d)" % (x, y))
            # A 40 x 40 square.
            self.assertTrue(1500 <= centre[2] <= 1700, "the square has %d pixels" % centre[2])
        self.escape_ends_with_status_0()
        self.assert_console_clean()


class FatalDiagnosticTest(PageCase):
    """A fatal diagnostic ends the program with status -1; the page shows it."""

    program = "fatalOnKey"
    test_page = True

    def test_fatal_diagnostic(self):
        self.open(wait_for_frame=False)  # it draws nothing but the black clear colour
        wait_until(self.started, bool, "the program runs")
        self.assertEqual(self.press_and_wait_exit("f"), -1)
        text = self.message()
        self.assertIn("zru ended with status -1", text)
        self.assertIn("fatalOnKey: the f key ends this program", text)
        # The diagnostic went to the console's error stream, and nothing else did.
        entries = unexpected(self.browser.console())
        self.assertEqual(len(entries), 1, entries)
        self.assertEqual(entries[0][0], "SEVERE")
        self.assertIn("fatalOnKey: the f key ends this program", entries[0][1])


class LitColourTest(PageCase):
    """With lighting on, the colour material makes glColor the squares' colour."""

    program = "litColour"
    test_page = True

    def test_lit_squares_take_their_colours(self):
        shot = self.open()
        # Window pixels (200, 300) and (500, 300), y up; the page counts from the top.
        red = shot.pixel(200, HEIGHT - 1 - 300)
        blue = shot.pixel(500, HEIGHT - 1 - 300)
        self.assertTrue(red[0] > 100 and red[1] < 20 and red[2] < 20, "the red square shows %r" % (red,))
        self.assertTrue(blue[2] > 100 and blue[0] < 20 and blue[1] < 20, "the blue square shows %r" % (blue,))
        self.assert_console_clean()


class ClashingNamesTest(PageCase):
    """An application whose own globals carry the framework's internal names
    (tests/clashingNames) links and runs: its square is green, not red."""

    program = "clashingNames"
    test_page = True

    def test_runs_with_its_own_names(self):
        self.open()
        wait_until(lambda: self.browser.screenshot().pixel(WIDTH // 2, HEIGHT // 2),
                   lambda colour: colour == (0, 255, 0), "the square in the middle is green")
        self.escape_ends_with_status_0()
        self.assert_console_clean()


class FileUrlTest(PageCase):
    program = "petalDemo"

    def test_opened_as_a_file(self):
        self.browser.driver.get("file://" + os.path.join(SITE, self.program + ".html"))
        text = wait_until(self.message, lambda t: t, "a message on the page")
        self.assertIn("served over HTTP", text)
        self.assertIn("python3 -m http.server", text)
        self.assertIsNone(self.exit_status())
        self.assert_console_clean()


class NoWebGlTest(PageCase):
    program = "petalDemo"
    browser_args = ("--disable-webgl", "--disable-3d-apis")

    def test_without_webgl(self):
        self.open(wait_for_frame=False)
        text = wait_until(self.message, lambda t: t, "a message on the page")
        self.assertIn("needs WebGL", text)
        self.assertFalse(self.started(), "the program started without WebGL")
        self.assert_console_clean()


class IndexTest(PageCase):
    """The site's index page: a link to every program and to the licence."""

    def test_links_every_program_and_the_licence(self):
        self.browser.driver.get(self.server.url + "index.html")
        links = self.browser.js("return Array.from(document.links, a => a.getAttribute('href'))")
        self.assertEqual(sorted(links), ["LICENSE.txt", "hello.html", "petalDemo.html", "sketchPad.html"])
        for link in links:
            with urllib.request.urlopen(self.server.url + link) as response:
                self.assertEqual(response.status, 200, link)
                if link == "LICENSE.txt":
                    self.assertEqual(response.read().decode(), LICENCE)
        self.assertIn("zlib licence", self.browser.js("return document.body.innerText"))
        self.assert_console_clean()


def main():
    global SITE, TEST_PAGES, WORK, WIDTH, HEIGHT
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--test-pages", required=True, help="the folder of the test applications' pages")
    parser.add_argument("--work", required=True)
    parser.add_argument("--size", default="1024x768")
    args, rest = parser.parse_known_args()
    SITE = os.path.abspath(args.site)
    TEST_PAGES = os.path.abspath(args.test_pages)
    WORK = os.path.abspath(args.work)
    WIDTH, HEIGHT = (int(v) for v in args.size.split("x"))
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        print("pagesTest.py: no site in %s; build it with scripts/web-build.sh" % SITE, file=sys.stderr)
        return 1
    os.makedirs(WORK, exist_ok=True)
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
