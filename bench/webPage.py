#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Measures the web site: each program's size, and petalDemo's page against
the bare WebGL page (bench/barePetal.html, the same picture without
emscripten or the framework) in headless Chromium (software WebGL). A
benchmark, not a test: it prints figures and judges nothing but the goals.

    webPage.py --site <build-web>/site --work <dir> [--rounds N] [--seconds S] [--out file.md]

Each round opens both pages, one after the other, each in a fresh browser,
so that whatever else loads the machine weighs on both alike.
Start: from navigation (performance.now() = 0) to the end of the first
animation-frame callback that drew (a WebGL draw call), i.e. the first drawn
frame. Frame rate: drawing animation-frame callbacks per second over S
seconds after that, with Chromium's frame-rate limit off, so that the rate
shows what a frame costs rather than the display's refresh.
"""

import argparse
import gzip
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402
from browser import wait_until  # noqa: E402

BARE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "barePetal.html")
# Goal for petalDemo's page, .js and .wasm together, gzipped.
GZIP_GOAL = 64 * 1024
# Goals against the bare page: frame rate at least this share of its rate,
# first frame within this multiple of its time.
RATE_GOAL = 0.9
START_GOAL = 1.5

# Stamps the end of every animation-frame callback that drew something.
# Injected by the bench before the page's own scripts; the pages know nothing of it.
FRAME_COUNTER = """
window.zruBenchFrames = [];
(function () {
  var drew = false;
  var proto = WebGLRenderingContext.prototype;
  ['drawArrays', 'drawElements'].forEach(function (name) {
    var draw = proto[name];
    proto[name] = function () { drew = true; return draw.apply(this, arguments); };
  });
  var raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return raf(function (t) {
      drew = false;
      callback(t);
      if (drew) window.zruBenchFrames.push(performance.now());
    });
  };
})();
"""
BROWSER_ARGS = ("--disable-frame-rate-limit", "--disable-gpu-vsync")


def sizes(site):
    """[(program, [(raw, gzipped) of .html, .js, .wasm], raw total, gzipped total)]"""
    rows = []
    with open(os.path.join(site, "programs.txt")) as f:
        programs = f.read().split()  # the site's programs, as scripts/web-build.sh lists them
    for program in programs:
        parts = []
        for suffix in (".html", ".js", ".wasm"):
            with open(os.path.join(site, program + suffix), "rb") as f:
                data = f.read()
            parts.append((len(data), len(gzip.compress(data, 9))))
        rows.append((program, parts, sum(p[0] for p in parts), sum(p[1] for p in parts)))
    return rows


def one_run(server, page, work, seconds):
    """(first frame in ms after navigation, frames per second) of one fresh browser."""
    chromium = browser.Browser(work, extra_args=BROWSER_ARGS)
    try:
        chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_COUNTER})
        chromium.driver.get(server.url + page)
        wait_until(lambda: chromium.js("return window.zruBenchFrames.length"), lambda n: n and n > 0,
                   "a first frame of " + page)
        time.sleep(seconds)
        frames = chromium.js("return window.zruBenchFrames")
    finally:
        chromium.quit()
    first = frames[0]
    rate = (len(frames) - 1) / ((frames[-1] - first) / 1000.0)
    return first, rate


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def spread(values, unit, digits):
    return "%.*f %s (%.*f to %.*f)" % (digits, statistics.median(values), unit, digits, min(values), digits,
                                       max(values))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--out")
    args = parser.parse_args()

    lines = ["Sizes in kB of 1024 bytes, gzipped (gzip -9) in brackets.", "",
             "| Program | page | .js | .wasm | together | together, gzipped |", "|---|---|---|---|---|---|"]
    petal_packed = None
    for program, parts, raw, packed in sizes(args.site):
        lines.append("| %s | %s | %.1f kB | %.1f kB |" % (
            program, " | ".join("%.1f kB (%.1f)" % (r / 1024, g / 1024) for r, g in parts), raw / 1024, packed / 1024))
        if program == "petalDemo":
            petal_packed = packed

    # Both pages served from one folder of their own.
    pages = os.path.join(args.work, "pages")
    shutil.rmtree(pages, ignore_errors=True)
    os.makedirs(pages)
    for suffix in (".html", ".js", ".wasm"):
        shutil.copy(os.path.join(args.site, "petalDemo" + suffix), pages)
    shutil.copy(BARE, pages)
    server = browser.Server(pages)
    figures = {"petalDemo.html": ([], []), "barePetal.html": ([], [])}
    loads = [load()]
    try:
        for run in range(args.rounds):
            for page, (starts, rates) in figures.items():
                first, rate = one_run(server, page, os.path.join(args.work, "run%d" % run), args.seconds)
                starts.append(first)
                rates.append(rate)
                print("round %d, %s: first frame %.0f ms after navigation, %.1f frames/s"
                      % (run + 1, page, first, rate), file=sys.stderr)
            loads.append(load())
    finally:
        server.stop()

    zru_starts, zru_rates = figures["petalDemo.html"]
    bare_starts, bare_rates = figures["barePetal.html"]
    rate_ratio = statistics.median(zru_rates) / statistics.median(bare_rates)
    start_ratio = statistics.median(zru_starts) / statistics.median(bare_starts)
    lines += ["", "Headless Chromium (SwiftShader), frame-rate limit off, %d rounds of %.0f s a page, the two pages"
              " alternately; medians, range in brackets. Load average (1 min) before and after each round: %s."
              % (args.rounds, args.seconds, ", ".join(loads)), "",
              "| Page | first drawn frame after navigation | frames per second |", "|---|---|---|",
              "| petalDemo (zru) | %s | %s |" % (spread(zru_starts, "ms", 0), spread(zru_rates, "", 1)),
              "| bare WebGL | %s | %s |" % (spread(bare_starts, "ms", 0), spread(bare_rates, "", 1)),
              "| zru / bare | %.2f (goal at most %.1f) | %.2f (goal at least %.1f) |"
              % (start_ratio, START_GOAL, rate_ratio, RATE_GOAL), "",
              "Goals: frame rate %s, first frame %s." % ("met" if rate_ratio >= RATE_GOAL else "NOT met",
                                                          "met" if start_ratio <= START_GOAL else "NOT met"),
              "petalDemo gzipped: %.1f kB, goal under %.0f kB: %s"
              % (petal_packed / 1024, GZIP_GOAL / 1024, "met" if petal_packed < GZIP_GOAL else "NOT met")]
    table = "\n".join(lines) + "\n"
    print(table)
    if args.out:
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        with open(args.out, "w") as f:
            f.write(table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
