#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The shell commands of README.md and docs/*.md (but the guide) work as written.

    commandsTest.py --source <tree> --build <configured build> --work <dir>

Every line of a ```sh block (continuation lines joined, comments dropped) is
one command, judged by what it is:

- scripts/NAME ...: the script exists, is executable, answers --help, and
  every --option the command uses appears in that help (the scripts
  themselves run in CI, .ci/run);
- ctest --test-dir build|build-web ... -L LABEL: the label holds tests in
  that build (build-web only when the web build is there);
- a command that serves, installs into the system, or holds a
  <placeholder>: listed as not run here, with the reason;
- export NAME=value: sets the variable for the commands after it;
- a command of the Windows cross build (build-windows, $ZRU_SDK, wine) runs
  when the tree holds that build (scripts/windows-build.sh build-windows),
  which the copy then shares, under wine with a copy of the build's prefix; without
  it, it is listed as not run here (a fault when ZRU_WINDOWS_REQUIRED=1);
- anything else runs, as written, in document order, in a copy of the tree
  with a scratch HOME; a program started bare (./build-hello/hello, or
  wine prog.exe) runs on the current display (run this under
  tests/tools/xsession.sh --wm) until its window shows and Esc ends it with
  status 0.

Fails on the first command that does not work, naming the file and line.
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from zruharness import HANG_TIMEOUT, App, HarnessError  # noqa: E402

# Seconds a command that builds may take before it counts as a hang.
BUILD_TIMEOUT = max(HANG_TIMEOUT, 1800)


# The authors' guide is run whole, its scripts too, one target at a time, by
# guideCommandsTest.py (docs.guide.<target>).
GUIDE = "writing-an-application.md"


def documents(source):
    docs = os.path.join(source, "docs")
    pages = sorted(os.path.join(docs, f) for f in os.listdir(docs) if f.endswith(".md") and f != GUIDE) \
        if os.path.isdir(docs) else []
    return [os.path.join(source, "README.md")] + pages


def commands(path):
    """[(line number, command)] of the shell blocks of one Markdown file."""
    found = []
    in_block = False
    pending, pending_line = "", 0
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if stripped.startswith("```"):
                in_block = not in_block and stripped[3:].strip() in ("sh", "bash", "shell", "console")
                continue
            if not in_block:
                continue
            text = pending + " " + stripped if pending else stripped
            pending_line = pending_line or number
            if text.endswith("\\"):
                pending = text[:-1].strip()
                continue
            pending = ""
            text = re.sub(r"(^|\s)#.*$", "", text).strip()
            if text:
                found.append((pending_line, text))
            pending_line = 0
    return found


def check_script(source, words):
    script = os.path.join(source, words[0])
    if not os.access(script, os.X_OK):
        return "%s is not an executable script of the tree" % words[0]
    result = subprocess.run([script, "--help"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, timeout=HANG_TIMEOUT, check=False)
    if result.returncode != 0 or not result.stdout.strip():
        return "%s --help: status %d, %r" % (words[0], result.returncode, result.stdout)
    for option in (w.split("=")[0].strip("[]") for w in words[1:] if w.lstrip("[").startswith("--")):
        if option not in result.stdout:
            return "%s --help does not mention %s" % (words[0], option)
    return None


def check_label(source, build, words):
    """None when fine, a fault, or ("skip", reason)."""
    folder = words[words.index("--test-dir") + 1]
    label = words[words.index("-L") + 1]
    tree = {"build": build, "build-web": os.path.join(source, "build-web")}.get(folder)
    if tree is None:
        return None if folder.startswith("build-") else "ctest in an unknown folder %s" % folder
    if not os.path.isfile(os.path.join(tree, "CTestTestfile.cmake")):
        return ("skip", "no %s here to list label %s in" % (folder, label))
    result = subprocess.run(["ctest", "--test-dir", tree, "-N", "-L", label], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, timeout=HANG_TIMEOUT, check=False)
    match = re.search(r"Total Tests: (\d+)", result.stdout)
    if not match or int(match.group(1)) == 0:
        return "ctest --test-dir %s -L %s finds no tests" % (folder, label)
    return None


def not_run_here(text):
    if re.search(r"<[A-Za-z][^>]*>", text):
        return "holds a placeholder"
    if "http.server" in text:
        return "a server that runs until stopped, on a fixed port"
    if re.match(r"(sudo\s+)?apt(-get)?\s+install\b", text):
        return "installs into the system (package.debian checks those packages)"
    return None


def windows_build(source):
    """The tree's Windows cross build with its SDK zip and wine prefix, or
    None."""
    build = os.path.join(source, "build-windows")
    has_sdk = os.path.isdir(os.path.join(build, "dist")) and any(
        f.endswith("-sdk.zip") for f in os.listdir(os.path.join(build, "dist")))
    return build if has_sdk and os.path.isfile(os.path.join(build, "wine", "prefix", ".complete")) else None


def needs_windows(text):
    return "build-windows" in text or "$ZRU_SDK" in text or text.startswith("wine ")


def run_program(command, tree, env):
    """Runs a program until its window shows, then Esc: None or the fault."""
    app = App(command, env=env)
    try:
        app.find_window()
        status = app.press_and_wait_exit("Escape")
        return None if status == 0 else "exit status %d after Esc" % status
    except HarnessError as e:
        return str(e)
    finally:
        app.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    source = os.path.abspath(args.source)
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    tree, home = os.path.join(work, "tree"), os.path.join(work, "home")
    os.makedirs(home)
    # The tree as a reader has it: its files, without build folders.
    shutil.copytree(source, tree, ignore=shutil.ignore_patterns("build*", "out", ".git"))
    env = dict(os.environ, HOME=home)
    windows = windows_build(source)
    if windows:
        # The copy shares the cross build; wine runs with a copy of the
        # build's prefix, so that the wine tests' own server is left alone.
        os.symlink(windows, os.path.join(tree, "build-windows"))
        # The copy is made once, beside the work folder, and kept.
        prefix = work + "-wineprefix"
        if not os.path.isdir(prefix):
            shutil.rmtree(prefix + ".new", ignore_errors=True)
            shutil.copytree(os.path.join(windows, "wine", "prefix"), prefix + ".new", symlinks=True)
            os.rename(prefix + ".new", prefix)
        env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")

    faults, not_run, ran, checked = [], [], 0, 0
    for path in documents(source):
        name = os.path.relpath(path, source)
        for line, text in commands(path):
            where = "%s:%d: %s" % (name, line, text)
            words = shlex.split(text)
            fault = None
            if words[0].startswith("scripts/"):
                fault = check_script(source, words)
                checked += 1
            elif words[:2] == ["ctest", "--test-dir"] and "-L" in words and words[2] in ("build", "build-web"):
                fault = check_label(source, os.path.abspath(args.build), words)
                if isinstance(fault, tuple):
                    not_run.append("%s (%s)" % (where, fault[1]))
                    fault = None
                checked += 1
            elif re.fullmatch(r"export\s+\w+=.*", text):
                variable = re.match(r"export\s+(\w+)=", text).group(1)
                result = subprocess.run(["bash", "-c", '%s && printf %%s "$%s"' % (text, variable)],
                                        cwd=tree, env=env, stdout=subprocess.PIPE, text=True, check=False)
                env[variable] = result.stdout
                fault = None if result.returncode == 0 else "status %d" % result.returncode
                ran += 1
            elif needs_windows(text) and not windows:
                reason = "needs the cross build: scripts/windows-build.sh build-windows"
                if os.environ.get("ZRU_WINDOWS_REQUIRED") == "1":
                    fault = reason
                else:
                    not_run.append("%s (%s)" % (where, reason))
            elif not_run_here(text):
                not_run.append("%s (%s)" % (where, not_run_here(text)))
            elif re.fullmatch(r"(wine )?\./[\w./-]+|wine [\w./-]+\.exe", text):
                words = text.split()
                words[-1] = os.path.join(tree, words[-1])
                fault = run_program(words, tree, {k: env[k] for k in env if k == "HOME" or k.startswith("WINE")})
                ran += 1
            else:
                result = subprocess.run(["bash", "-c", text], cwd=tree, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, timeout=BUILD_TIMEOUT, check=False)
                if result.returncode != 0:
                    fault = "status %d:\n%s" % (result.returncode, result.stdout[-3000:])
                ran += 1
            skipped = bool(not_run) and not_run[-1].startswith(where + " (")
            print("%s %s" % ("FAIL" if fault else "--  " if skipped else "ok  ", where), flush=True)
            if fault:
                faults.append("%s\n    %s" % (where, fault))
    if windows:
        subprocess.run(["wineserver", "-k"], env=env, timeout=HANG_TIMEOUT, check=False)
    for entry in not_run:
        print("not run here: %s" % entry)
    print("%d commands run, %d checked, %d not run here, %d faults" % (ran, checked, len(not_run), len(faults)))
    if ran + checked == 0:
        print("FAIL: no commands found in %s" % ", ".join(documents(source)), file=sys.stderr)
        return 1
    for fault in faults:
        print("FAIL: %s" % fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
