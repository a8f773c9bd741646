#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Prints why each skipped test was skipped, from CTest's JUnit report.

    ctest --test-dir build --output-junit junit.xml ...
    skipReasons.py build/junit.xml

CTest's own summary names a skipped test but not its reason, which the test
printed (a line "SKIP: ..." by the harness's convention, else its last
line). Prints one line per skipped test, nothing when none was skipped.
"""

import sys
import xml.etree.ElementTree as ElementTree


def reasons(path):
    """[(test name, reason)] for the skipped tests of the report."""
    found = []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        if case.find("skipped") is None:
            continue
        out = case.findtext("system-out") or ""
        lines = [line.strip() for line in out.splitlines() if line.strip()]
        marked = [line for line in lines if line.startswith("SKIP:")]
        reason = marked[-1][len("SKIP:"):].strip() if marked else (lines[-1] if lines else "(no reason printed)")
        found.append((case.get("name"), reason))
    return found


def main(argv):
    if len(argv) != 1 or argv[0] in ("-h", "--help"):
        print(__doc__)
        return 0 if argv and argv[0] in ("-h", "--help") else 2
    skipped = reasons(argv[0])
    if skipped:
        print("Skipped, and why:")
        for name, reason in skipped:
            print("  %s: %s" % (name, reason))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
