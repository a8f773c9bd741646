#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Runs the commands of the authors' guide for one target, as the page has them.

    guideCommandsTest.py --source <zru tree> --work <dir> --target linux|windows|web

Every fenced `sh` block of docs/writing-an-application.md belongs to one
target: the blocks under "Shipping for Windows" to windows, under "Shipping
for the web" to web, every other one to linux. The blocks of the target run
in page order, as one bash script with -e, -u and pipefail, from the top of a
fresh copy of the tree (its files as git lists them) with a fresh HOME, so
that nothing of this checkout, its builds or the user's home is used.

A program the guide starts runs on the display this test is given (run it
through tests/tools/xsession.sh --wm); the test plays the user, pressing Esc
in any window titled "zru" until the program has ended, again and again, so
that a key lost while the window was still appearing is sent once more.
Waits are bounded only by CTest's hang timeout; how long each target took is
printed as a measurement. Exits 77 when the target's tools are missing,
unless ZRU_WINDOWS_REQUIRED=1 or ZRU_WEB_REQUIRED=1 asks for that target.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import threading
import time

PAGE = os.path.join("docs", "writing-an-application.md")
# A command that starts an application: ./<path> or wine <program>.exe.
PROGRAM = re.compile(r"^(\./\S+|wine \S+\.exe)\s*$")


def target_of(heading):
    if heading.startswith("## Shipping for Windows"):
        return "windows"
    if heading.startswith("## Shipping for the web"):
        return "web"
    return "linux"


def blocks(page):
    """[(target, heading, text)] of the page's sh blocks, in page order."""
    found, heading, block = [], "", None
    for line in page.splitlines():
        if block is not None:
            if line.startswith("```"):
                found.append((target_of(heading), heading, "\n".join(block)))
                block = None
            else:
                block.append(line)
        elif line.startswith("## "):
            heading = line
        elif re.match(r"^```sh\s*$", line):
            block = []
    if block is not None:
        raise SystemExit("guideCommandsTest: an sh block under %r is not closed" % heading)
    return found


def copy_tree(source, dest):
    """The tree's files as git lists them (committed or new, not ignored)."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z"], check=True,
                            stdout=subprocess.PIPE).stdout.split(b"\0")
    listed += subprocess.run(["git", "-C", source, "ls-files", "-z", "--others", "--exclude-standard"],
                             check=True, stdout=subprocess.PIPE).stdout.split(b"\0")
    for name in filter(None, (n.decode() for n in listed)):
        path = os.path.join(source, name)
        if os.path.isfile(path):
            os.makedirs(os.path.dirname(os.path.join(dest, name)), exist_ok=True)
            shutil.copy2(path, os.path.join(dest, name))


def missing_tools(target):
    needs = {"linux": ["cmake", "c++", "make", "pkg-config", "xdotool"],
             "windows": ["x86_64-w64-mingw32-g++", "wine", "unzip", "xdotool"],
             "web": ["emcmake", "wasm-objdump"]}[target]
    return [tool for tool in needs if shutil.which(tool) is None]


def press_escape_until(done, seen):
    """The user: Esc in every window titled "zru", until done is set; the
    windows found go into seen."""
    while not done.wait(1.0):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^zru$"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for window in found.stdout.split():
            seen.add(window)
            subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Escape"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--target", required=True, choices=["linux", "windows", "web"])
    args = parser.parse_args()
    source = os.path.abspath(args.source)

    with open(os.path.join(source, PAGE), encoding="utf-8") as f:
        mine = [b for b in blocks(f.read()) if b[0] == args.target]
    if not mine:
        print("FAIL: %s has no sh commands for %s" % (PAGE, args.target), file=sys.stderr)
        return 1

    missing = missing_tools(args.target)
    if missing:
        print("the %s commands need %s" % (args.target, ", ".join(missing)))
        required = {"windows": "ZRU_WINDOWS_REQUIRED", "web": "ZRU_WEB_REQUIRED"}.get(args.target)
        if required is None or os.environ.get(required) == "1":
            return 1
        print("skipped")
        return 77

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    tree, home = os.path.join(work, "tree"), os.path.join(work, "home")
    os.makedirs(home)
    copy_tree(source, tree)
    script = "set -euo pipefail\n" + "\n".join(text for _, _, text in mine) + "\n"
    with open(os.path.join(work, "commands.sh"), "w", encoding="utf-8") as f:
        f.write(script)
    print("guideCommandsTest: %d blocks for %s from %s:\n%s" % (len(mine), args.target, PAGE, script))

    # A wine prefix of the test's own, ended with it.
    env = dict(os.environ, HOME=home, WINEPREFIX=os.path.join(home, ".wine"), WINEDEBUG="-all")
    for name in ("PKG_CONFIG_PATH", "ZRU_SDK", "CMAKE_PREFIX_PATH"):
        env.pop(name, None)
    done, seen = threading.Event(), set()
    user = threading.Thread(target=press_escape_until, args=(done, seen), daemon=True)
    user.start()
    since = time.monotonic()
    try:
        status = subprocess.run(["bash", "-x", os.path.join(work, "commands.sh")], cwd=tree, env=env).returncode
    finally:
        done.set()
        user.join()
        if args.target == "windows":
            subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    print("measured: the %s commands took %.1f s" % (args.target, time.monotonic() - since))
    if status != 0:
        print("FAIL: the guide's %s commands ended with status %d" % (args.target, status), file=sys.stderr)
        return 1
    # A program the guide starts must have shown its window (and ended on Esc,
    # with status 0, as the script's -e shows).
    starts = [line for _, _, text in mine for line in text.splitlines() if PROGRAM.match(line)]
    if starts and not seen:
        print("FAIL: no window titled zru appeared for %s" % "; ".join(starts), file=sys.stderr)
        return 1
    print("guideCommandsTest: every %s command of the guide ran%s" %
          (args.target, ", and the programs it starts showed their windows and ended on Esc" if starts else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
