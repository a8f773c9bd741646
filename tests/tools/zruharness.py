#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Runs a program on the current X display and drives it as a user would.

The one end-to-end harness of the project: every end-to-end and robustness
test, in Python or in shell (through tests/tools/zruharness.sh), starts its
program, finds its window, presses keys, moves the pointer, reads pixels and
waits for the exit through it. Run the tests on a private display with
tests/tools/xsession.sh [--wm | --wm=NAME].

Keys and buttons go through XTEST (xdotool), as a user's would, with the
pointer over the window first; windows are found by their title ("zru" by
default), never by process, so a program started as `wine prog.exe` is driven
the same way as a native one.

No verdict here depends on the machine's speed: every wait is bounded by
HANG_TIMEOUT seconds (ZRU_HANG_TIMEOUT, default 60), which only catches a
hang, and the time a thing took is returned and printed as a measurement.

As a module:

    from zruharness import App
    app = App([exe])                 # or App(["wine", "prog.exe"])
    app.find_window()
    app.press("F1")
    app.wait_picture_change()
    status = app.wait_exit()

As a command (for shell tests; `zruharness.py --help` lists the commands):

    zruharness.py find-window [--title zru] [--pid PID]
    zruharness.py picture-change WINDOW [--timeout S]
    zruharness.py area WINDOW
    zruharness.py screen-size
    zruharness.py pixel IMAGE.ppm X Y
"""

import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
import time

# Seconds any single wait may take before it counts as a hang.
HANG_TIMEOUT = float(os.environ.get("ZRU_HANG_TIMEOUT", "60"))
# Seconds between two probes of a bounded wait.
POLL = 0.05
# Seconds a window geometry must hold to count as settled.
SETTLE_TIME = 0.3
# Seconds before an input whose effect has not shown is sent again; the
# interval doubles after each sending, up to RESEND_MAX.
RESEND_FIRST = 0.5
RESEND_MAX = 4.0
# Exit status of a test that skips (CTest's SKIP_RETURN_CODE).
SKIP_STATUS = 77


class HarnessError(AssertionError):
    """A wait ran out or the program did not behave; the message says what."""


def run(*cmd, check=True, timeout=HANG_TIMEOUT):
    """Runs a helper program (xdotool, xwininfo, import, ...) and returns its
    CompletedProcess with stdout and stderr as bytes."""
    try:
        result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=timeout, check=False)
    except subprocess.TimeoutExpired as e:
        raise HarnessError("%s still running after %.0f s" % (" ".join(cmd), timeout)) from e
    if check and result.returncode != 0:
        raise HarnessError("%s failed (%d): %s" % (" ".join(cmd), result.returncode,
                                                  result.stderr.decode(errors="replace")))
    return result


def measured(name, seconds):
    """Prints a latency as a measurement (never a verdict) and returns it."""
    print("measured: %s %.0f ms" % (name, seconds * 1000.0), file=sys.stderr, flush=True)
    return seconds


def wait_until(probe, accept, what, timeout=None, settle=0.0):
    """Polls probe() until accept(value) has held for `settle` seconds and
    returns the last value. Fails with the last value seen after `timeout`
    seconds (HANG_TIMEOUT by default)."""
    timeout = HANG_TIMEOUT if timeout is None else timeout
    end = time.monotonic() + timeout
    held_since = None
    while True:
        value = probe()
        now = time.monotonic()
        if accept(value):
            held_since = now if held_since is None else held_since
            if now - held_since >= settle:
                return value
        else:
            held_since = None
        if now > end:
            raise HarnessError("%s: not so within %.0f s; last seen: %r" % (what, timeout, value))
        time.sleep(POLL)


def send_until(send, probe, accept, what, timeout=None):
    """Sends an input with send() and waits until accept(probe()) holds;
    returns that value. An input that reaches a program before it takes
    input is lost for good, so while the effect has not shown the input is
    sent again, at growing intervals. Only for inputs whose effect does not
    add up when repeated: a pointer move, a stroke drawn again over itself,
    a key that ends the program. Fails after `timeout` seconds
    (HANG_TIMEOUT by default) with the last value seen."""
    timeout = HANG_TIMEOUT if timeout is None else timeout
    end = time.monotonic() + timeout
    interval = RESEND_FIRST
    sendings = 0
    while True:
        send()
        sendings += 1
        next_send = time.monotonic() + interval
        interval = min(2 * interval, RESEND_MAX)
        while True:
            value = probe()
            if accept(value):
                if sendings > 1:
                    print("measured: %s after %d sendings" % (what, sendings), file=sys.stderr, flush=True)
                return value
            now = time.monotonic()
            if now > end:
                raise HarnessError("%s: not so within %.0f s (sent %d times); last seen: %r"
                                   % (what, timeout, sendings, value))
            if now >= next_send:
                break
            time.sleep(POLL)


def skip_unless_required(reason, required_variable):
    """Ends a test that cannot run here: skipped (status 77) with its
    reason, or failed when the environment variable `required_variable` is
    set to 1 (as CI sets it, so that nothing it needs can be skipped)."""
    if os.environ.get(required_variable) == "1":
        print("FAIL: %s (%s=1)" % (reason, required_variable), file=sys.stderr, flush=True)
        sys.exit(1)
    print("SKIP: %s" % reason, flush=True)
    sys.exit(SKIP_STATUS)


# --- images ---------------------------------------------------------------

class Image:
    """An 8-bit RGB picture: width, height and the rows top to bottom."""

    def __init__(self, width, height, pixels):
        if len(pixels) != width * height * 3:
            raise HarnessError("%d bytes for a %dx%d picture" % (len(pixels), width, height))
        self.width, self.height, self.pixels = width, height, pixels

    @classmethod
    def from_ppm(cls, data):
        """Reads a binary PPM (P6, maxval 255) from bytes, comments allowed."""
        tokens = []
        pos = 0
        while len(tokens) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            start = pos
            while pos < len(data) and not data[pos:pos + 1].isspace():
                pos += 1
            if start == pos:
                raise HarnessError("a PPM header ends early")
            tokens.append(data[start:pos])
        if tokens[0] != b"P6" or tokens[3] != b"255":
            raise HarnessError("not an 8-bit binary PPM: %r" % tokens)
        width, height = int(tokens[1]), int(tokens[2])
        return cls(width, height, bytes(data[pos + 1:pos + 1 + width * height * 3]))

    @classmethod
    def read(cls, path):
        with open(path, "rb") as f:
            return cls.from_ppm(f.read())

    def pixel(self, x, y):
        """(r, g, b) at column x, row y from the top left."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise HarnessError("(%d, %d) lies outside the %dx%d picture" % (x, y, self.width, self.height))
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def to_ppm(self):
        """The picture as a binary PPM (P6, maxval 255)."""
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.pixels

    def write(self, path):
        """Writes the picture to `path` as a binary PPM."""
        with open(path, "wb") as f:
            f.write(self.to_ppm())

    def digest(self):
        return hashlib.md5(self.pixels).hexdigest()

    def changed_pixels(self, other, tolerance=0):
        """How many pixels differ from other (a picture of the same size) by
        more than `tolerance` levels (of 255) in at least one channel."""
        if (self.width, self.height) != (other.width, other.height):
            raise HarnessError("comparing a %dx%d picture with a %dx%d one"
                               % (self.width, self.height, other.width, other.height))
        a, b = self.pixels, other.pixels
        if tolerance <= 0:
            return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
        return sum(1 for i in range(0, len(a), 3)
                   if abs(a[i] - b[i]) > tolerance or abs(a[i + 1] - b[i + 1]) > tolerance
                   or abs(a[i + 2] - b[i + 2]) > tolerance)

    def is_black(self):
        return not any(self.pixels)


# --- the display -------------------------------------------------------------

def xwininfo(*args):
    """The fields of xwininfo that the harness reads: positions and sizes as
    ints, the map state as text."""
    fields = {}
    for line in run("xwininfo", *args).stdout.decode().splitlines():
        key, sep, value = line.strip().partition(":")
        if sep and key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            fields[key] = int(value)
        elif sep and key == "Map State":
            fields[key] = value.strip()
    return fields


def screen_size():
    """The root window's width and height in pixels: the one way the tests
    read the screen's size."""
    root = xwininfo("-root")
    return root["Width"], root["Height"]


def window_area(window):
    """(x, y, width, height) of a window's client area in screen
    coordinates."""
    info = xwininfo("-id", window)
    return (info["Absolute upper-left X"], info["Absolute upper-left Y"], info["Width"], info["Height"])


def windows_titled(title, pid=None):
    """Ids of the windows whose title is exactly `title` (of process pid only,
    when given: not for programs run through a loader such as wine)."""
    cmd = ["xdotool", "search"]
    if pid is not None:
        cmd += ["--pid", str(pid)]
    out = run(*cmd, "--name", "^%s$" % title, check=False).stdout.decode()
    return out.split()


def active_window():
    return run("xdotool", "getactivewindow", check=False).stdout.decode().strip()


def focused_window():
    """The window that gets the keys: the focus window, or, where the focus
    follows the pointer (X's own focus with no window manager, and twm's),
    the window under the pointer."""
    focus = run("xdotool", "getwindowfocus", check=False).stdout.decode().strip()
    return focus or window_under_pointer()


def window_under_pointer():
    out = run("xdotool", "getmouselocation", "--shell", check=False).stdout.decode()
    fields = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return fields.get("WINDOW", "")


def holds_window(outer, inner):
    """Whether window `outer` is window `inner` or its frame (its parent, as
    a window manager that follows the pointer reports it)."""
    if not outer or not inner:
        return False
    if int(outer, 0) == int(inner, 0):
        return True
    out = run("xwininfo", "-children", "-id", outer, check=False).stdout.decode()
    return any(line.split() and line.split()[0].startswith("0x") and int(line.split()[0], 16) == int(inner, 0)
               for line in out.splitlines() if line.startswith("     "))


def pointer_to(x, y, through_neighbour=True):
    """Moves the real pointer to (x, y) in screen coordinates. By default it
    goes through a neighbouring pixel first, so that moving again to where
    the pointer already is still makes a motion event (for a move sent
    again)."""
    # "--": x or y may be negative.
    if through_neighbour:
        run("xdotool", "mousemove", "--", str(x + 1), str(y), "mousemove", "--", str(x), str(y))
    else:
        run("xdotool", "mousemove", "--", str(x), str(y))


def input_burst(*actions):
    """Sends many XTEST actions at once, in one xdotool command line
    (e.g. "mousemove", 10, 20, "click", 1, "key", "a"), as fast as X takes
    them: for storms of input whose single effects nobody waits for."""
    run("xdotool", *[str(a) for a in actions])


def key(*names):
    """Presses and releases keys (xdotool names: Escape, F1, a, ...)."""
    run("xdotool", "key", *names)


def button(action, number=1):
    """action: click, mousedown or mouseup; number: 1 left, 2 middle, 3 right,
    4 and 5 the wheel."""
    run("xdotool", action, str(number))


def screenshot(window):
    """The window's pixels as presented now. A window that the window manager
    is busy with cannot be read for a moment, so reading is retried until
    the hang timeout."""
    def probe():
        result = run("import", "-silent", "-window", window, "-depth", "8", "ppm:-", check=False)
        return result.stdout if result.returncode == 0 and result.stdout else None
    return Image.from_ppm(wait_until(probe, lambda data: data is not None,
                                     "a screenshot of window %s" % window))


def steady_picture(shoot, what, accept=lambda image: not image.is_black()):
    """Reads pictures with shoot() (None for none yet) until two in a row
    agree and satisfy accept (by default: not all black); returns the last
    one."""
    shots = [shoot()]

    def probe():
        shots.append(shoot())
        del shots[:-2]
        return shots[-1]

    def steady(shot):
        return shot is not None and shots[0] is not None and shot.pixels == shots[0].pixels and accept(shot)
    return wait_until(probe, steady, "%s: two pictures in a row agree" % what)


def wait_picture_change(window, timeout=None, reference=None):
    """Waits until the window's picture differs from `reference` (by default
    the picture when called) and returns the seconds that took."""
    first = reference or screenshot(window)
    started = time.monotonic()
    wait_until(lambda: screenshot(window).digest(), lambda d: d != first.digest(),
               "the picture of window %s changes" % window, timeout=timeout)
    return time.monotonic() - started


def same_pixel(a, b):
    """Two screen positions (x, y) at most a pixel apart on each axis."""
    return abs(a[0] - b[0]) <= 1 and abs(a[1] - b[1]) <= 1


class Geometry:
    """A client window's place on the screen and its frame's decorations."""

    def __init__(self, window):
        info = xwininfo("-id", window)
        self.x = info["Absolute upper-left X"]
        self.y = info["Absolute upper-left Y"]
        self.width = info["Width"]
        self.height = info["Height"]
        self.viewable = info.get("Map State") == "IsViewable"
        # left, right, top, bottom, as the window manager reports them.
        self.extents = None
        out = run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False).stdout.decode()
        if "=" in out:
            self.extents = tuple(int(v) for v in out.split("=", 1)[1].split(","))

    def fills_screen(self):
        width, height = screen_size()
        return self.viewable and (self.x, self.y, self.width, self.height) == (0, 0, width, height)

    def frame_offset(self):
        """Where the content starts inside the frame: the frame's left and top
        extents as the window manager reports them, (0, 0) when it reports
        none."""
        if self.extents is None:
            return 0, 0
        left, _right, top, _bottom = self.extents
        return left, top

    def __repr__(self):
        return "%dx%d at (%d, %d), viewable %s, frame extents %r" % (
            self.width, self.height, self.x, self.y, self.viewable, self.extents)


def read_geometry(window):
    """Geometry(window), read again while a window manager replaces the
    window's frame (metacity does on every switch to full screen), when
    xwininfo cannot read it for a moment."""
    def probe():
        try:
            return Geometry(window)
        except HarnessError:
            return None
    return wait_until(probe, lambda g: g is not None, "the geometry of window %s" % window)


# --- one program ---------------------------------------------------------------

class App:
    """One run of a program with a window, its output captured.

    command: the argument list, e.g. [exe, "--flag"] or ["wine", "prog.exe"];
    title: the window's title; env: extra environment variables.
    """

    def __init__(self, command, title="zru", env=None):
        self.command = list(command)
        self.title = title
        self._out = tempfile.TemporaryFile()
        self._err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(self.command, stdin=subprocess.DEVNULL, stdout=self._out,
                                     stderr=self._err, env={**os.environ, **(env or {})})
        self.started = time.monotonic()
        self.window = None

    def running(self):
        return self.proc.poll() is None

    def find_window(self, timeout=None):
        """Waits for exactly one viewable window with the title and returns
        its id; fails at once if the program ends first."""
        def probe():
            if not self.running():
                raise HarnessError("%s ended with status %d before its window appeared; stderr: %s"
                                   % (self.command[0], self.proc.returncode, self.stderr()))
            return [w for w in windows_titled(self.title)
                    if xwininfo("-id", w).get("Map State") == "IsViewable"]
        ids = wait_until(probe, lambda ids: len(ids) == 1, "one window titled %r" % self.title,
                         timeout=timeout)
        self.window = ids[0]
        measured("window shown after start", time.monotonic() - self.started)
        return self.window

    def geometry(self):
        return read_geometry(self.window)

    def wait_geometry(self, accept, what, timeout=None):
        """Waits until accept(Geometry) has held for SETTLE_TIME seconds."""
        return wait_until(self.geometry, accept, what, timeout=timeout, settle=SETTLE_TIME)

    def wait_fills_screen(self):
        return self.wait_geometry(Geometry.fills_screen,
                                  "the window fills the screen %dx%d" % screen_size())

    def to_screen(self, x, y):
        """Screen coordinates of (x, y) in the client area, top-left origin."""
        g = self.geometry()
        return g.x + x, g.y + y

    def move(self, x, y):
        """Moves the pointer to (x, y) in the client area."""
        pointer_to(*self.to_screen(x, y))

    def move_until(self, x, y, accept, what):
        """Moves the pointer to (x, y) in the client area, again and again
        until accept(screenshot) holds (a move that came before the program
        took pointer input is lost); returns that screenshot."""
        return send_until(lambda: self.move(x, y), self.screenshot, accept, what)

    def drag_until(self, points, accept, what, number=1, at_vertex=None):
        """drag(points), repeated until accept(screenshot) holds: for a
        stroke that, drawn again over itself, leaves the same picture."""
        return send_until(lambda: self.drag(points, number, at_vertex=at_vertex), self.screenshot, accept, what)

    def move_window(self, x, y):
        """Asks the window manager to move the window's frame to (x, y)."""
        run("xdotool", "windowmove", self.window, str(x), str(y))

    def resize_window(self, width, height):
        """Asks the window manager for a client area of width x height."""
        run("xdotool", "windowsize", self.window, str(width), str(height))

    def click(self, x, y, number=1):
        self.move(x, y)
        button("click", number)

    def drag(self, points, number=1, step=8, at_vertex=None):
        """Drags with a button held along a polyline of client coordinates
        [(x, y), ...], in moves of at most `step` pixels, as a hand would.
        A program may merge motion events that wait in its queue, cutting a
        corner; at_vertex(x, y), when given, is called at each corner and
        waits until the program shows it has handled the pointer there,
        returning False when it does not (the drag then ends early, to be
        sent again). Returns whether the drag went all the way."""
        ox, oy = self.to_screen(0, 0)
        pointer_to(ox + points[0][0], oy + points[0][1])
        button("mousedown", number)
        done = at_vertex is None or at_vertex(*points[0])
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            if not done:
                break
            steps = max(1, max(abs(bx - ax), abs(by - ay)) // step)
            for k in range(1, steps + 1):
                pointer_to(ox + ax + (bx - ax) * k // steps, oy + ay + (by - ay) * k // steps,
                           through_neighbour=False)
            done = at_vertex is None or at_vertex(bx, by)
        button("mouseup", number)
        return done

    def press(self, *names):
        """Moves the pointer over the window's middle, waits until the window
        has the keyboard focus, then presses the keys."""
        g = self.geometry()
        pointer_to(g.x + g.width // 2, g.y + g.height // 2)
        wait_until(focused_window, lambda focus: holds_window(focus, self.window),
                   "window %s has the keyboard focus" % self.window)
        key(*names)

    def screenshot(self):
        return screenshot(self.window)

    def wait_picture_change(self, timeout=None):
        """Waits until the window shows a new picture; returns the seconds."""
        return measured("new picture after", wait_picture_change(self.window, timeout))

    def wait_exit(self, timeout=None, since=None, what="exit"):
        """Waits for the process to end and returns its status; prints how
        long it took since `since` (a time.monotonic() reading, by default
        now). Fails if it still runs after the hang timeout."""
        timeout = HANG_TIMEOUT if timeout is None else timeout
        since = time.monotonic() if since is None else since
        try:
            status = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired as e:
            raise HarnessError("%s still runs %.0f s later" % (self.command[0], timeout)) from e
        measured(what + " after", time.monotonic() - since)
        return status

    def press_and_wait_exit(self, *names):
        """Presses keys over the window (once: press proves first that the
        window holds the keyboard focus, and from then on X queues the keys
        for the program) and returns the exit status."""
        self.press(*names)
        return self.wait_exit(since=time.monotonic(), what="exit, %s" % " ".join(names))

    def _read(self, f):
        f.seek(0)
        return f.read().decode(errors="replace")

    def stdout(self):
        return self._read(self._out)

    def stderr(self):
        return self._read(self._err)

    def kill(self):
        """Ends the program if it still runs and releases its output files."""
        if self.running():
            self.proc.kill()
            self.proc.wait()
        self._out.close()
        self._err.close()


# --- command line, for shell tests ------------------------------------------------

def _main(argv):
    parser = argparse.ArgumentParser(prog="zruharness.py", description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("find-window", help="wait for one viewable window with the title; print its id")
    p.add_argument("--title", default="zru")
    p.add_argument("--pid", type=int, help="fail at once when this process has ended")
    p.add_argument("--timeout", type=float)
    p = sub.add_parser("picture-change", help="wait until the window's picture changes; print ms")
    p.add_argument("window")
    p.add_argument("--timeout", type=float)
    p = sub.add_parser("screenshot", help="write the window's pixels as a PPM")
    p.add_argument("window")
    p.add_argument("file")
    p.add_argument("--lit", action="store_true", help="wait for a picture that is not all black")
    p = sub.add_parser("area", help="print x y width height of the window's client area on the screen")
    p.add_argument("window")
    sub.add_parser("screen-size", help="print the screen's width and height")
    p = sub.add_parser("pixel", help="print the r g b of one pixel of a PPM file")
    p.add_argument("file")
    p.add_argument("x", type=int)
    p.add_argument("y", type=int)
    args = parser.parse_args(argv)
    try:
        if args.command == "find-window":
            def probe():
                if args.pid is not None:
                    try:
                        os.kill(args.pid, 0)
                    except ProcessLookupError:
                        raise HarnessError("process %d ended before its window appeared" % args.pid)
                return [w for w in windows_titled(args.title)
                        if xwininfo("-id", w).get("Map State") == "IsViewable"]
            print(wait_until(probe, lambda ids: len(ids) == 1, "one window titled %r" % args.title,
                             timeout=args.timeout)[0])
        elif args.command == "picture-change":
            print("%.0f" % (1000.0 * wait_picture_change(args.window, args.timeout)))
        elif args.command == "screenshot":
            if args.lit:
                image = wait_until(lambda: screenshot(args.window), lambda i: not i.is_black(),
                                   "window %s shows a picture that is not all black" % args.window)
            else:
                image = screenshot(args.window)
            image.write(args.file)
        elif args.command == "area":
            print("%d %d %d %d" % window_area(args.window))
        elif args.command == "screen-size":
            print("%d %d" % screen_size())
        elif args.command == "pixel":
            print("%d %d %d" % Image.read(args.file).pixel(args.x, args.y))
    except HarnessError as e:
        print("zruharness: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(_main(sys.argv[1:]))
