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
import os
import shutil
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

RATIOS = (1,)  # device pixel ratios, in the order a test goes through them


def unexpected(entries):
    """Console entries at warning or error level: a normal run writes none."""
    return [e for e in entries if e[0] in ("WARNING", "SEVERE")]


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
        self.addCleanup(lambda: self.browser.quit())  # the browser a test ends with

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
        lit, off_hue = browser.petal_pixels(second)
        data = second.pixels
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

    def test_gl_11_data_types_are_on(self):
        """What GL 1.1 takes and WebGL 1 only with an extension: float texture
        pixels and 32-bit indices, tried on the program's own context between
        frames (its bindings put back)."""
        self.open()
        errors = self.browser.js("""
            var gl = Module.ctx, E = gl.ELEMENT_ARRAY_BUFFER, errors = {};
            while (gl.getError() !== gl.NO_ERROR) {}
            var texture = gl.createTexture(), boundTexture = gl.getParameter(gl.TEXTURE_BINDING_2D);
            gl.bindTexture(gl.TEXTURE_2D, texture);
            gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.FLOAT, new Float32Array(4));
            errors.floatPixels = gl.getError();
            gl.bindTexture(gl.TEXTURE_2D, boundTexture);
            gl.deleteTexture(texture);
            var indices = gl.createBuffer(), boundIndices = gl.getParameter(gl.ELEMENT_ARRAY_BUFFER_BINDING);
            gl.bindBuffer(E, indices);
            gl.bufferData(E, new Uint32Array(1), gl.STATIC_DRAW);
            gl.drawElements(gl.POINTS, 1, gl.UNSIGNED_INT, 0);
            errors.uintIndices = gl.getError();
            gl.bindBuffer(E, boundIndices);
            gl.deleteBuffer(indices);
            return errors;""")
        invalid_enum = 0x500
        self.assertEqual(errors["floatPixels"], 0, "a texture of float pixels refused")
        # Drawing may fail for other reasons (no vertex data); not for the index type.
        self.assertNotEqual(errors["uintIndices"], invalid_enum, "32-bit indices refused")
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


class DevicePixelTest(PageCase):
    """At each device pixel ratio r the program sees the page's device pixels
    (CSS size x r): the drawing buffer, the F1 window and the pointer, and
    every drawn edge lands sharp on a device pixel. The ratio changes while
    the program runs, as on a zoom or a move to another screen."""

    program = "hello"

    def css_box(self):
        return tuple(self.browser.js(
            "var r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];"))

    def buffer(self):
        return tuple(self.browser.js("var c = document.getElementById('canvas'); return [c.width, c.height];"))

    def assert_css_box(self, want, what):
        # Layout rounds a CSS length to 1/64 pixel.
        box = wait_until(self.css_box, lambda b: all(abs(a - w) <= 1 / 32 for a, w in zip(b, want)), what)
        self.assertTrue(box)

    def square_box(self, shot):
        """(left, top, right, bottom) of the lit pixels in device pixels, or None."""
        xs, ys = [], []
        for y in range(0, shot.height):
            row = shot.pixels[y * shot.width * 3:(y + 1) * shot.width * 3]
            lit = [x for x in range(shot.width) if max(row[x * 3:x * 3 + 3]) > 8]
            if lit:
                xs += [lit[0], lit[-1]]
                ys.append(y)
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None

    def point_and_check_square(self, ratio, dx, dy):
        """Puts the pointer on device pixel (dx, dy) of the page; hello's 40 x 40
        square must cover exactly the device pixels around it, with sharp edges."""
        want = (dx - 20, dy - 19, dx + 19, dy + 20)  # the square: x - 20 .. x + 19, window y flipped

        def probe():
            # A move may be lost while the page is busy: it is sent again until it shows.
            self.browser.pointer("mouseMoved", (dx + 0.5) / ratio, (dy + 0.5) / ratio)
            shot = self.browser.screenshot()
            return shot, self.square_box(shot)

        shot, box = wait_until(probe, lambda r: r[1] == want,
                               "hello's square on device pixels %r at ratio %s" % (want, ratio))
        middle = (want[1] + want[3]) // 2
        for inside, outside in ((want[0], want[0] - 1), (want[2], want[2] + 1)):
            self.assertGreater(max(shot.pixel(inside, middle)), 200, "the square's edge pixel is not its colour")
            self.assertEqual(shot.pixel(outside, middle), (0, 0, 0), "the pixel beside the edge is not background")

    def check_ratio(self, ratio):
        width, height = round(WIDTH * ratio), round(HEIGHT * ratio)
        shot = wait_until(self.browser.screenshot, lambda s: (s.width, s.height) == (width, height),
                          "a screenshot of %dx%d device pixels" % (width, height))
        self.assertTrue(shot)
        wait_until(self.buffer, lambda b: b == (width, height), "a %dx%d drawing buffer" % (width, height))
        self.assert_css_box((0, 0, WIDTH, HEIGHT), "the canvas keeps the page's CSS size")
        self.point_and_check_square(ratio, 301, 203)
        # F1: the window (W - 70) x (H - 90) at (35, 55), in device pixels.
        self.press(Keys.F1)
        wait_until(self.buffer, lambda b: b == (width - 70, height - 90), "the F1 window's drawing buffer")
        self.assert_css_box((35 / ratio, 55 / ratio, (width - 70) / ratio, (height - 90) / ratio),
                            "the F1 window's place in the page")
        self.point_and_check_square(ratio, 35 + 200, 55 + 150)
        self.press(Keys.F1)
        wait_until(self.buffer, lambda b: b == (width, height), "the full page again")

    def test_device_pixels(self):
        # The first F1 window is made from the full page's size once, so each
        # ratio starts a fresh page.
        for ratio in RATIOS:
            # The screen's own scale, as on a high-density screen (DevTools'
            # emulated scale lays the page out in CSS pixels and snaps the
            # canvas to them, which no real screen does).
            self.browser.quit()
            self.browser = browser.Browser(os.path.join(WORK, "ratio%s" % ratio), WIDTH, HEIGHT,
                                           ("--force-device-scale-factor=%s" % ratio,), ratio=0)
            self.open()
            self.check_ratio(ratio)
            self.assert_console_clean()
        # The ratio changes under the running program (emulated here): it is reshaped.
        self.browser.quit()
        self.browser = browser.Browser(os.path.join(WORK, "ratioChange"), WIDTH, HEIGHT, ratio=RATIOS[-1])
        self.open()
        first = RATIOS[0]
        self.browser.set_viewport(WIDTH, HEIGHT, first)
        wait_until(self.buffer, lambda b: b == (round(WIDTH * first), round(HEIGHT * first)),
                   "the program reshaped to the new ratio %s" % first)
        self.point_and_check_square(first, 401, 303)
        self.assert_console_clean()


class TouchTest(PageCase):
    """A finger is the left button: a tap is a press and release there, a
    drag a drag. Extra fingers and cancelled touches leave no button held,
    and the page neither scrolls nor zooms. On a phone's viewport."""

    program = "sketchPad"
    painted_along = SketchPadTest.painted_along

    def setUp(self):
        super().setUp()
        self.browser.enable_touch()
        # A phone's viewport (412 x 915 CSS pixels at 2.625 device pixels each).
        self.ratio = RATIOS[0]
        self.browser.set_viewport(WIDTH, HEIGHT, self.ratio, mobile=True)

    def shot_until(self, accept, what):
        return wait_until(self.browser.screenshot, accept, what)

    def dev(self, css):
        return round(css * self.ratio)

    def finger_drag(self, points, finger=0, others=()):
        """One finger along CSS points, four pixels a step; `others` stay down meanwhile."""
        self.browser.touch("touchStart", [points[0] + (finger,)] + list(others))
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            steps = max(abs(xb - xa), abs(yb - ya)) // 4
            for k in range(1, steps + 1):
                self.browser.touch("touchMove", [(xa + (xb - xa) * k / steps, ya + (yb - ya) * k / steps, finger)]
                                   + list(others))
        self.browser.touch("touchEnd", list(others))

    def assert_nothing_held(self, y):
        """A mouse moved with no button across row y (CSS) paints nothing: no button is held."""
        for x in range(60, 361, 10):
            self.browser.pointer("mouseMoved", x, y)
        # A tap after the moves: once its dot shows, so would anything they painted.
        self.browser.touch("touchStart", [(390, y)])
        self.browser.touch("touchEnd", [])
        self.shot_until(lambda s: self.painted_along(s, self.dev(y), self.dev(386), self.dev(394)) > 0,
                        "the dot of the tap after the moves")
        self.assertEqual(self.painted_along(self.browser.screenshot(), self.dev(y), self.dev(60), self.dev(360)), 0,
                         "a mouse with no button pressed painted: a button stayed held")

    def test_finger_draws(self):
        self.open()
        self.assertEqual(self.browser.js("return [window.innerWidth, document.getElementById('canvas').width]"),
                         [WIDTH, self.dev(WIDTH)], "the page is not laid out at the phone's width")
        self.assertEqual(self.browser.js(
            "return getComputedStyle(document.getElementById('canvas')).touchAction"), "none")
        # A tap: a dot where the finger was.
        self.browser.touch("touchStart", [(100, 150)])
        self.browser.touch("touchEnd", [])
        self.shot_until(lambda s: self.painted_along(s, self.dev(150), self.dev(96), self.dev(104)) > 0,
                        "a dot under the tap")
        # A drag: a stroke along the finger's path.
        self.finger_drag([(60, 300), (360, 300)])
        self.shot_until(lambda s: self.painted_along(s, self.dev(300), self.dev(60), self.dev(360))
                        > 0.95 * (self.dev(360) - self.dev(60)), "the stroke along the finger's path")
        # A second finger while one draws is ignored, and lifting both leaves nothing held.
        self.finger_drag([(60, 450), (360, 450)], finger=0, others=[(200, 700, 1)])
        self.shot_until(lambda s: self.painted_along(s, self.dev(450), self.dev(60), self.dev(360))
                        > 0.95 * (self.dev(360) - self.dev(60)), "the first finger's stroke")
        self.assertEqual(self.painted_along(self.browser.screenshot(), self.dev(700), self.dev(150), self.dev(250)), 0,
                         "the second finger painted")
        self.assert_nothing_held(550)
        # A touch the browser cancels ends the stroke and holds nothing.
        self.browser.touch("touchStart", [(60, 620)])
        self.browser.touch("touchMove", [(120, 620)])
        self.browser.touch("touchCancel", [])
        self.assert_nothing_held(620 + 40)
        # Pinching on the canvas neither zooms nor scrolls the page.
        self.browser.driver.execute_cdp_cmd("Input.synthesizePinchGesture", {
            "x": 200, "y": 400, "scaleFactor": 2, "gestureSourceType": "touch"})
        self.assertEqual(self.browser.js("return [visualViewport.scale, window.scrollX, window.scrollY]"), [1, 0, 0])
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


class MissingInternalTest(PageCase):
    """A page whose emscripten runtime lacks a name the GL layer needs (as
    another emscripten release could rename it) stops at start with a message
    naming it, before the program runs."""

    program = "petalDemo"
    # What the runtime defines, a renamed copy, the name the message must give.
    CASES = (
        ("var runtimeKeepaliveCounter=0", "var runtimeKeepaliveCount=0", "runtimeKeepaliveCounter"),
        ("addRendererComponent:function", "addComponent:function", "GLImmediate.addRendererComponent"),
        ("onKeyup:function", "onKeyUp:function", "GLUT.onKeyup"),
    )

    def test_missing_internal(self):
        for original, renamed, name in self.CASES:
            with self.subTest(name=name):
                folder = os.path.join(WORK, "missing-" + name)
                os.makedirs(folder, exist_ok=True)
                for suffix in (".html", ".wasm"):
                    shutil.copy(os.path.join(SITE, self.program + suffix), folder)
                with open(os.path.join(SITE, self.program + ".js")) as f:
                    script = f.read()
                self.assertEqual(script.count(original), 1, "the runtime no longer holds %r" % original)
                with open(os.path.join(folder, self.program + ".js"), "w") as f:
                    f.write(script.replace(original, renamed))
                server = browser.Server(folder)
                try:
                    self.browser.driver.get(server.url + self.program + ".html")
                    text = wait_until(self.message, lambda t: t, "a message on the page")
                finally:
                    server.stop()
                self.assertIn("made for emscripten 3.1.6", text)
                self.assertIn(name, text)
                self.assertFalse(self.started(), "the program ran")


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
        # The program's main never ran: the canvas never became its window
        # and keeps the browser's default size.
        self.assertEqual(self.canvas()[4:], (300, 150), "the program started without WebGL")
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
    global SITE, TEST_PAGES, WORK, WIDTH, HEIGHT, RATIOS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--test-pages", required=True, help="the folder of the test applications' pages")
    parser.add_argument("--work", required=True)
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--ratios", default="1", help="device pixel ratios, comma separated, in order")
    args, rest = parser.parse_known_args()
    SITE = os.path.abspath(args.site)
    TEST_PAGES = os.path.abspath(args.test_pages)
    WORK = os.path.abspath(args.work)
    WIDTH, HEIGHT = (int(v) for v in args.size.split("x"))
    RATIOS = tuple(float(r) for r in args.ratios.split(","))
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        print("pagesTest.py: no site in %s; build it with scripts/web-build.sh" % SITE, file=sys.stderr)
        return 1
    os.makedirs(WORK, exist_ok=True)
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
