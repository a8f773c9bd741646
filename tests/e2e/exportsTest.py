#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The names the demo exports, and the export check against a bad module.

An application executable exports exactly `makeApp` (a function) and
`my_type` (four bytes of data: "App" and a zero byte); the linker's own
_edata, _end and __bss_start may stand beside them. The rule itself is
tests/tools/appExports.py's.

    exportsTest.py --exe build/petalDemo/petalDemo --bad-fixture build/tests/e2eBadExports
"""

import argparse
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from appExports import defined_dynamic_symbols, export_problems  # noqa: E402

EXE = None
BAD_FIXTURE = None


class ExportsTest(unittest.TestCase):
    def test_demo_exports_exactly_makeApp_and_my_type(self):
        self.assertEqual(export_problems(EXE), [])
        names = set(defined_dynamic_symbols(EXE))
        self.assertTrue({"makeApp", "my_type"} <= names)

    def test_check_finds_each_fault_of_a_bad_module(self):
        # The fixture exports a stray variable, and a my_type of the wrong
        # size and content beside a proper makeApp.
        self.assertEqual(export_problems(BAD_FIXTURE), [
            "exports strayCounter",
            "my_type has size 8, not 4",
            "my_type holds b'Appl', not 'App\\0'",
        ])


def main():
    global EXE, BAD_FIXTURE
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--bad-fixture", required=True)
    options, rest = parser.parse_known_args()
    EXE, BAD_FIXTURE = options.exe, options.bad_fixture
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
