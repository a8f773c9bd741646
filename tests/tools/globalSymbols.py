#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Lists the global symbols that libraries define outside zru's own names.

    globalSymbols.py [--nm NM] [--gl-api] LIBRARY...

A library of the framework is a guest in its author's program: every global
symbol it defines (functions and data; the vague-linkage copies of inline
and template code excepted, which never clash) must be one of zru's public
names: a `zru` name (zruOpen, zrutFontList, anything in namespace zru), a
`zr` class (zrApp, zrGeo, zrFont, their members, type information and
virtual tables). The test kit also defines the GL, GLU and GLUT functions it
stands in for, and so does the web build's framework for those the
browser's GLUT lacks (--gl-api: its fonts, glBitmap); the launcher defines
`main`. Prints what it checked;
exits 1, listing them, when any other name is defined.
"""
import argparse
import os
import re
import subprocess
import sys

PUBLIC = re.compile(r"^(zru|zr[A-Z]|(typeinfo|typeinfo name|vtable|VTT|construction vtable) for zr[A-Z])")
GL_API = re.compile(r"^(gl|glu|glut)[A-Z]")
# What the toolchain itself emits as link-once copies, which nm cannot tell
# from strong definitions in a PE object: mingw-w64's data reference pointers
# and its stdio header's inline printf family.
TOOLCHAIN = re.compile(r"^(\.refptr\.|v?(f|s|sn)?printf\()")
# Strong definitions: text, data, read-only data, bss, common; not weak (W, V).
STRONG = set("TDRBCG")


def defined_globals(nm, library):
    out = subprocess.run([nm, "-C", "--defined-only", "--extern-only", library],
                         check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        fields = line.split(None, 2)
        if len(fields) == 3 and fields[1] in STRONG:
            names.add(fields[2])
    return names


def allowed(name, library, gl_api):
    base = os.path.basename(library)
    if PUBLIC.match(name) or TOOLCHAIN.match(name):
        return True
    if ("testing" in base or gl_api) and GL_API.match(name):
        return True
    # emscripten renames a main that takes no arguments __original_main.
    if "launcher" in base and name in ("main", "__original_main"):
        return True
    return False


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--gl-api", action="store_true",
                        help="the libraries may define GL, GLU and GLUT functions (the web build's)")
    parser.add_argument("libraries", nargs="+")
    options = parser.parse_args(argv)
    failed = False
    for library in options.libraries:
        names = defined_globals(options.nm, library)
        foreign = sorted(n for n in names if not allowed(n, library, options.gl_api))
        if foreign:
            failed = True
            print("%s defines %d global symbols outside zru's names:" % (library, len(foreign)))
            for name in foreign:
                print("    " + name)
        else:
            print("%s: %d global symbols, every one zru's own" % (library, len(names)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
