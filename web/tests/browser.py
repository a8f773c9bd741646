"""Headless Chromium driving zru's pages, for the browser tests and the web bench.

Debian's chromium and chromedriver (through python3-selenium), software
WebGL (SwiftShader), pages served by a private HTTP server on 127.0.0.1. The
server, the driver and the browser are started here and ended by their PIDs;
every wait is bounded by a timeout.
"""

import base64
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

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
POLL = 0.05


def wait_until(probe, what, timeout=30.0):
    """Polls probe() until it returns a true value and returns that value.

    Fails after `timeout` seconds (a hang detector, never a speed verdict).
    """
    end = time.monotonic() + timeout
    value = None
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("%s: not so within %.0f s; last seen: %r" % (what, timeout, value))
        time.sleep(POLL)


class Server:
    """A static HTTP server for one folder on 127.0.0.1, on a port the OS picks.

    With wasm_delay, every .wasm file is held back that many seconds, so that
    a test can act on a page whose program has not started yet.
    """

    def __init__(self, folder, wasm_delay=0.0):
        self.process = subprocess.Popen(
            [sys.executable, "-u", os.path.abspath(__file__), "serve", folder, str(wasm_delay)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()  # "port N"
        found = re.search(r"port (\d+)", line)
        if not found:
            self.stop()
            raise AssertionError("the HTTP server did not start: %r" % line)
        self.url = "http://127.0.0.1:%s/" % found.group(1)

    def stop(self):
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

    def __init__(self, work, width=1024, height=768, extra_args=()):
        os.makedirs(work, exist_ok=True)
        self.profile = tempfile.mkdtemp(prefix="chromium-profile-", dir=work)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in ("--headless=new", "--no-sandbox", "--user-data-dir=" + self.profile,
                    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                    "--window-size=%d,%d" % (width, height), "--hide-scrollbars",
                    "--no-first-run", "--disable-extensions") + tuple(extra_args):
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = Service(executable_path=CHROMEDRIVER, log_path=os.path.join(work, "chromedriver.log"))
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self.driver.set_page_load_timeout(60)
        self.driver.set_script_timeout(60)
        self.set_viewport(width, height)

    def set_viewport(self, width, height):
        """Makes the page exactly width x height CSS pixels (device scale 1)."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 1,
                                     "mobile": False})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def screenshot(self):
        """The page as shown now: (width, height, RGB bytes, row by row from the top)."""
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
    """PNG bytes -> (width, height, RGB bytes), through ImageMagick's PPM."""
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=data,
                         stdout=subprocess.PIPE, check=True, timeout=60).stdout
    return parse_ppm(ppm)


def parse_ppm(ppm):
    fields = []
    pos = 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        if ppm[pos:pos + 1] == b"#":
            pos = ppm.index(b"\n", pos) + 1
            continue
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = ppm[pos + 1:pos + 1 + width * height * 3]
    return width, height, pixels


def serve(folder, wasm_delay):
    """Runs the server of Server (in its own process); prints the port first."""
    import functools
    import http.server

    class Handler(http.server.SimpleHTTPRequestHandler):
        def do_GET(self):
            if self.path.split("?")[0].endswith(".wasm"):
                time.sleep(wasm_delay)
            super().do_GET()

        def log_message(self, *args):
            pass

    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        print("port %d" % server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__" and len(sys.argv) == 4 and sys.argv[1] == "serve":
    serve(sys.argv[2], float(sys.argv[3]))
