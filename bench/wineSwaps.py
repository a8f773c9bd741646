#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Start-up and frame rate of a Windows program under wine, read from outside:
wine's own trace of each buffer swap (WINEDEBUG trace+wgl, one line a frame,
with wine's millisecond timestamps), so that nothing is preloaded into the
program.

    wineSwaps.py WARMUP FRAMES -- wine program.exe [args...]

Prints startup_ms= (from just before the start to the first swap, read on
this side of the pipe) and fps= (FRAMES frames after WARMUP, by wine's
timestamps), then ends the program. Run it on an X display with the wine
prefix's server already running (tests/wine/wineSession.sh), so that the
start-up is the program's and not wine's server's.
"""

import os
import re
import subprocess
import sys
import time

SWAP = re.compile(rb"^(\d+\.\d+):.*trace:wgl:\w*wglSwapBuffers")


def main():
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit("usage: wineSwaps.py WARMUP FRAMES -- command...")
    warmup, frames, command = int(sys.argv[1]), int(sys.argv[2]), sys.argv[4:]
    env = dict(os.environ, WINEDEBUG="-all,+timestamp,trace+wgl")
    start = time.monotonic()
    proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, env=env)
    swaps = []
    startup_ms = None
    try:
        for line in proc.stderr:
            match = SWAP.match(line)
            if not match:
                continue
            if startup_ms is None:
                startup_ms = (time.monotonic() - start) * 1000.0
            swaps.append(float(match.group(1)))
            if len(swaps) > warmup + frames:
                break
    finally:
        proc.kill()
        proc.wait()
    if startup_ms is None or len(swaps) <= warmup + frames:
        sys.exit("wineSwaps.py: the program ended after %d swaps" % len(swaps))
    seconds = swaps[warmup + frames] - swaps[warmup]
    print("startup_ms=%.3f" % startup_ms)
    print("fps=%.3f" % (frames / seconds if seconds > 0 else 0.0))


if __name__ == "__main__":
    main()
