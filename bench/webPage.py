#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Measures the web site: each program's size, and petalDemo's start and frame
rate in headless Chromium (software WebGL). A benchmark, not a test: it
prints figures and judges nothing but the size goal.

    webPage.py --site <build-web>/site --work <dir> [--runs N] [--seconds S] [--out file.md]

Start: from navigation (performance.now() = 0) to the end of the first
animation-frame callback that runs after the program's main, i.e. the first
drawn frame. Frame rate: animation-frame callbacks (one GLUT display pass
each) per second over S seconds after that. Each run is a fresh browser.
"""

import argparse
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402
from browser import wait_until  # noqa: E402

# Goal for petalDemo's page, .js and .wasm together, gzipped.
GZIP_GOAL = 64 * 1024

# Counts the display passes: every GLUT redisplay is one animation frame.
# Injected by the bench before the page's own scripts; the page knows nothing of it.
FRAME_COUNTER = """
window.zruBenchFrames = [];
(function () {
  var raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return raf(function (t) {
      callback(t);
      if (window.Module && Module.calledRun) window.zruBenchFrames.push(performance.now());
    });
  };
})();
"""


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


def one_run(server, work, seconds):
    chromium = browser.Browser(work)
    try:
        chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_COUNTER})
        chromium.driver.get(server.url + "petalDemo.html")
        wait_until(lambda: chromium.js("return window.zruBenchFrames.length"), lambda n: n and n > 0,
                   "a first frame")
        time.sleep(seconds)
        frames = chromium.js("return window.zruBenchFrames")
    finally:
        chromium.quit()
    first = frames[0]
    rate = (len(frames) - 1) / ((frames[-1] - first) / 1000.0)
    return first, rate


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--out")
    args = parser.parse_args()

    lines = ["| Program | page | .js | .wasm | together | together, gzipped |", "|---|---|---|---|---|---|"]
    petal_packed = None
    for program, parts, raw, packed in sizes(args.site):
        lines.append("| %s | %s | %.1f kB | %.1f kB |" % (
            program, " | ".join("%.1f kB (%.1f)" % (r / 1024, g / 1024) for r, g in parts), raw / 1024, packed / 1024))
        if program == "petalDemo":
            petal_packed = packed

    server = browser.Server(args.site)
    starts, rates = [], []
    try:
        for run in range(args.runs):
            first, rate = one_run(server, os.path.join(args.work, "run%d" % run), args.seconds)
            starts.append(first)
            rates.append(rate)
            print("run %d: first frame %.0f ms after navigation, %.1f frames/s" % (run + 1, first, rate),
                  file=sys.stderr)
    finally:
        server.stop()

    lines[0:0] = ["Sizes in kB of 1024 bytes, gzipped (gzip -9) in brackets.", ""]
    lines += ["", "| Figure (petalDemo, headless Chromium, %d runs) | median | range |" % args.runs, "|---|---|---|",
              "| Navigation to first drawn frame | %.0f ms | %.0f to %.0f ms |"
              % (statistics.median(starts), min(starts), max(starts)),
              "| Frames per second | %.1f | %.1f to %.1f |" % (statistics.median(rates), min(rates), max(rates)),
              "", "petalDemo gzipped: %.1f kB, goal under %.0f kB: %s"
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
