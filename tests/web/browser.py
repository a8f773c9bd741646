# SPDX-License-Identifier: Zlib
"""Headless Chromium driving zru's pages, for the browser tests and the web bench.

Debian's chromium and chromedriver (through python3-selenium), software
WebGL (SwiftShader), pages served by a private HTTP server on 127.0.0.1. The
server, the driver and the browser are started here and ended by their PIDs.
Pictures are the harness's Images and waits its bounded waits
(tests/tools/zruharness.py).
"""

import base64
import colorsys
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from zruharness import HANG_TIMEOUT, HarnessError, Image, measured, wait_until  # noqa: E402,F401

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class Server:
    """A static HTTP server for one folder on 127.0.0.1, on a port the OS picks.

    With hold_wasm, every .wasm file is held back until release() (or a hang
    timeout), so that a test can act on a page whose program has not started
    yet, however slowly the browser gets there.
    """

    def __init__(self, folder, hold_wasm=False, report=False):
        self.gate = ""
        self.report = ""
        self.scratch = tempfile.mkdtemp(prefix="zru-server-")
        if hold_wasm:
            self.gate = os.path.join(self.scratch, "open")
        if report:
            self.report = os.path.join(self.scratch, "report.json")
        self.process = subprocess.Popen(
            [sys.executable, "-u", os.path.abspath(__file__), "serve", folder, self.gate, self.report],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()  # "port N"
        found = re.search(r"port (\d+)", line)
        if not found:
            self.stop()
            raise HarnessError("the HTTP server did not start: %r" % line)
        self.url = "http://127.0.0.1:%s/" % found.group(1)

    def state(self):
        """With report: the page's latest state as it reported it (REPORTER), or None."""
        try:
            with open(self.report) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def release(self):
        """Lets the held-back .wasm files go."""
        if self.gate:
            open(self.gate, "w").close()

    def stop(self):
        shutil.rmtree(self.scratch, ignore_errors=True)
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.kill(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.process.stdout.close()


class Browser:
    """Headless Chromium with a profile of its own under `work`, at an exact viewport."""

    def __init__(self, work, width=1024, height=768, extra_args=(), ratio=1):
        os.makedirs(work, exist_ok=True)
        self.profile = tempfile.mkdtemp(prefix="chromium-profile-", dir=work)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in ("--headless=new", "--no-sandbox", "--user-data-dir=" + self.profile,
                    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                    "--window-size=%d,%d" % (width, height), "--hide-scrollbars",
                    "--no-first-run", "--disable-extensions",
                    # Containers often give /dev/shm only 64 MB.
                    "--disable-dev-shm-usage") + tuple(extra_args):
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = Service(executable_path=CHROMEDRIVER, log_path=os.path.join(work, "chromedriver.log"))
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self.driver.set_page_load_timeout(HANG_TIMEOUT)
        self.driver.set_script_timeout(HANG_TIMEOUT)
        self.set_viewport(width, height, ratio)

    def set_viewport(self, width, height, ratio=1, mobile=False):
        """Makes the page exactly width x height CSS pixels at `ratio` device pixels per CSS pixel."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": ratio,
                                     "mobile": mobile})

    def pointer(self, kind, x, y, button="none", buttons=0):
        """A mouse event at page point (x, y) in CSS pixels, fractions kept (DevTools' Input domain)."""
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                    {"type": kind, "x": x, "y": y, "button": button, "buttons": buttons,
                                     "clickCount": 1 if kind != "mouseMoved" else 0})

    def touch(self, kind, points):
        """A touch event (touchStart, touchMove, touchEnd, touchCancel) with the fingers still down
        at CSS points [(x, y) or (x, y, finger id)]; enable_touch() first."""
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": p[0], "y": p[1], "id": p[2] if len(p) > 2 else i}
                                          for i, p in enumerate(points)]})

    def enable_touch(self):
        """A touch screen of five fingers from here on (the page must be loaded after this)."""
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def screenshot(self):
        """The page as shown now, as an Image."""
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        return decode_png(base64.b64decode(shot["data"]))

    def screenshot_png(self, path):
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def console(self):
        """Console entries since the last call: [(level, message)]."""
        return [(e["level"], e["message"]) for e in self.driver.get_log("browser")]

    def quit(self):
        pid = self.service.process.pid if self.service.process else None
        try:
            self.driver.quit()
        finally:
            if pid is not None:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            shutil.rmtree(self.profile, ignore_errors=True)


def decode_png(data):
    """PNG bytes -> Image, through ImageMagick's PPM."""
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=data,
                         stdout=subprocess.PIPE, check=True, timeout=HANG_TIMEOUT).stdout
    return Image.from_ppm(ppm)


# Served with report: added to every page, it sends the page's state to the
# server whenever it changes, for a browser driven without WebDriver.
REPORTER = """
(function () {
  var last = "", sequence = 0, errors = [];
  ["error", "warn"].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      errors.push(level + ": " + Array.prototype.join.call(arguments, " "));
      return original.apply(console, arguments);
    };
  });
  window.addEventListener("error", function (e) { errors.push("uncaught: " + e.message); });
  setInterval(function () {
    var c = document.getElementById("canvas"), box = c.getBoundingClientRect();
    var state = JSON.stringify({
      started: typeof Module !== "undefined" && Module.calledRun === true,
      canvas: [box.left, box.top, box.width, box.height, c.width, c.height],
      exitStatus: window.zruExitStatus === undefined ? null : window.zruExitStatus,
      message: document.getElementById("zruMessage").innerText,
      errors: errors});
    if (state !== last) {
      last = state;
      fetch("/.zru-report?" + ++sequence, {method: "POST", body: state});
    }
  }, 50);
})();
"""


def serve(folder, gate, report):
    """Runs the server of Server (in its own process); prints the port first."""
    import functools
    import http.server

    latest = [0]

    class Handler(http.server.SimpleHTTPRequestHandler):
        def do_GET(self):
            path = self.path.split("?")[0]
            if gate and path.endswith(".wasm"):
                deadline = time.monotonic() + HANG_TIMEOUT
                while not os.path.exists(gate) and time.monotonic() < deadline:
                    time.sleep(0.05)
            if report and path.endswith(".html"):
                with open(os.path.join(folder, path.lstrip("/")), "rb") as f:
                    page = f.read().replace(b"</body>", b"<script>" + REPORTER.encode() + b"</script></body>")
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)
                return
            super().do_GET()

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            sequence = int(self.path.partition("?")[2] or 0)
            if report and sequence > latest[0]:
                latest[0] = sequence
                with open(report + ".new", "wb") as f:
                    f.write(body)
                os.replace(report + ".new", report)
            self.send_response(204)
            self.end_headers()

        def log_message(self, *args):
            pass

    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        print("port %d" % server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__" and len(sys.argv) == 5 and sys.argv[1] == "serve":
    serve(sys.argv[2], sys.argv[3], sys.argv[4])


def petal_pixels(shot):
    """(lit pixels, lit pixels outside the petals' hues) of a picture. Every
    clearly lit pixel of the petals has a hue between the first pass's and the
    last one's (0.2 to 0.4 turns): blends of those colours over black stay
    there. White or grey shards, or colours mixed into other channels, fall
    outside."""
    lit = off = 0
    data = shot.pixels
    for i in range(0, len(data), 3):
        r, g, b = data[i], data[i + 1], data[i + 2]
        if max(r, g, b) < 24:
            continue
        lit += 1
        h, s, _v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
        if not (0.18 <= h <= 0.42 and s >= 0.6):
            off += 1
    return lit, off
