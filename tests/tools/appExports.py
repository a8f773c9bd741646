#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The export rule of an application executable on Linux (ELF).

An application executable exports exactly `makeApp` (a function) and
`my_type` (four bytes of data: "App" and a zero byte) from its dynamic
symbol table; the linker's own _edata, _end and __bss_start may stand beside
them. The one check of that rule: tests/e2e/exportsTest.py imports it, and
tests/package/packageTest.sh runs it on an application built against the
installed package. (The Windows build's rule is windows/checkExports.sh.)

    appExports.py <executable>    prints what is wrong, exits 1 if anything is
"""

import re
import subprocess
import sys

LINKER_NAMES = {"_edata", "_end", "__bss_start"}


def tool(*cmd):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True,
                          timeout=30).stdout.decode()


def defined_dynamic_symbols(path):
    """{name: (letter, address, size or None)} from nm -D --defined-only -S."""
    symbols = {}
    for line in tool("nm", "-D", "--defined-only", "-S", path).splitlines():
        fields = line.split()
        if len(fields) == 4:
            address, size, letter, name = fields
            symbols[name] = (letter, int(address, 16), int(size, 16))
        elif len(fields) == 3:
            address, letter, name = fields
            symbols[name] = (letter, int(address, 16), None)
        else:
            raise AssertionError("unexpected nm line %r" % line)
    return symbols


def read_at_address(path, address, count):
    """count bytes of the file's section image at a virtual address."""
    section = re.compile(r"\[\s*\d+\]\s+(\S+)\s+(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)")
    for line in tool("readelf", "-S", "-W", path).splitlines():
        m = section.search(line)
        if not m or m.group(2) == "NOBITS":
            continue
        start, offset, size = (int(m.group(i), 16) for i in (3, 4, 5))
        if start != 0 and start <= address and address + count <= start + size:
            with open(path, "rb") as f:
                f.seek(offset + address - start)
                return f.read(count)
    raise AssertionError("no section of %s holds 0x%x" % (path, address))


def export_problems(path):
    """Everything wrong with the executable's exports, as sorted text lines."""
    symbols = defined_dynamic_symbols(path)
    problems = []
    for name in sorted(set(symbols) - LINKER_NAMES - {"makeApp", "my_type"}):
        problems.append("exports %s" % name)
    if "makeApp" not in symbols:
        problems.append("makeApp missing")
    elif symbols["makeApp"][0] != "T":
        problems.append("makeApp is of kind %s, not a function (T)" % symbols["makeApp"][0])
    if "my_type" not in symbols:
        problems.append("my_type missing")
    else:
        letter, address, size = symbols["my_type"]
        if letter not in ("R", "D"):
            problems.append("my_type is of kind %s, not data (R or D)" % letter)
        if size != 4:
            problems.append("my_type has size %r, not 4" % size)
        if read_at_address(path, address, 4) != b"App\0":
            problems.append("my_type holds %r, not 'App\\0'" % read_at_address(path, address, 4))
    return sorted(problems)


def main(argv):
    if len(argv) != 1:
        sys.exit("usage: appExports.py <executable>")
    problems = export_problems(argv[0])
    for problem in problems:
        print("%s: %s" % (argv[0], problem), file=sys.stderr)
    if not problems:
        print("%s exports exactly makeApp and my_type" % argv[0])
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
