#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The wasm modules' exports: the site's pass the check, wrong ones do not.

    exportsTest.py --check <prefix>/bin/zru-check-wasm-exports --site <site> --wrong <wrongTag.wasm>
                   --build-no-tag <command that links a module without my_type...>
"""

import argparse
import glob
import os
import subprocess
import sys
import unittest

ARGS = None


def run(*cmd):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)


class ExportsTest(unittest.TestCase):
    def test_site_modules_pass(self):
        modules = sorted(glob.glob(os.path.join(ARGS.site, "*.wasm")))
        with open(os.path.join(ARGS.site, "programs.txt")) as f:
            programs = f.read().split()
        self.assertIn("hello", programs)
        self.assertEqual([os.path.basename(m) for m in modules], sorted(p + ".wasm" for p in programs))
        result = run(sys.executable, ARGS.check, *modules)
        self.assertEqual(result.returncode, 0, result.stdout)
        # Each module named with what was found in it.
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), len(modules), result.stdout)
        for module, line in zip(modules, lines):
            self.assertIn(module, line)
            self.assertRegex(line, r'makeApp exported as function \d+; my_type exported as global \d+ at address '
                                   r'\d+, holding "App" and a zero byte$')

    def test_wrong_tag_is_rejected(self):
        result = run(sys.executable, ARGS.check, ARGS.wrong)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("my_type", result.stdout)
        self.assertIn("b'Bad\\x00'", result.stdout)

    def test_not_a_module_is_rejected(self):
        result = run(sys.executable, ARGS.check, ARGS.check)  # a Python file, not wasm
        self.assertEqual(result.returncode, 1, result.stdout)

    def test_module_without_tag_does_not_link(self):
        result = run(*ARGS.build_no_tag)
        self.assertNotEqual(result.returncode, 0, "a module without my_type linked")
        self.assertIn("undefined exported symbol", result.stdout)
        self.assertIn("_my_type", result.stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--wrong", required=True)
    parser.add_argument("--build-no-tag", nargs=argparse.REMAINDER, required=True)
    ARGS = parser.parse_args()
    sys.exit(0 if unittest.main(argv=[sys.argv[0]], exit=False, verbosity=2).result.wasSuccessful() else 1)
