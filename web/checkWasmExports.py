#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Checks an application's wasm module for the two names every module publishes.

    zru-check-wasm-exports <app.wasm>...      (web/checkWasmExports.py in zru's tree)

From `wasm-objdump -x` (package wabt): the export section holds `makeApp` as
a function and `my_type` as a global, and the memory at that global's address
holds "App" and a zero byte. Prints, for each module that passes, what it
found; exits 1, naming the module and what is wrong, when any of that fails.
"""

import os
import re
import subprocess
import sys


def sections(dump):
    """`wasm-objdump -x` text -> {section name: [detail lines]}."""
    found = {}
    current = None
    for line in dump.splitlines():
        head = re.match(r"^(\w+)\[\d+\]:$", line)
        if head:
            current = found.setdefault(head.group(1), [])
        elif current is not None and line.startswith(" "):
            current.append(line)
    return found


def memory_bytes(data_lines):
    """Address -> byte, from the hex rows of the data section's segments."""
    memory = {}
    for line in data_lines:
        row = re.match(r"^  - ([0-9a-f]{7,}): ((?:[0-9a-f]{2,4} ?)+)", line)
        if row:
            address = int(row.group(1), 16)
            for i, byte in enumerate(bytes.fromhex(row.group(2).replace(" ", ""))):
                memory[address + i] = byte
    return memory


def problems(wasm):
    """-> (what is wrong, what was found); the first list is empty when all holds."""
    found_text = []
    wrong = check(wasm, found_text)
    return wrong, found_text


def check(wasm, found_text):
    try:
        dump = subprocess.run(["wasm-objdump", "-x", wasm], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=60)
    except FileNotFoundError:
        return ["wasm-objdump is missing (Debian package wabt)"]
    if dump.returncode != 0:
        return ["wasm-objdump could not read it: " + dump.stderr.strip()]
    found = sections(dump.stdout)
    exports = found.get("Export", [])
    wrong = []
    make_app = [m for m in (re.search(r'^ - func\[(\d+)\].* -> "makeApp"$', line) for line in exports) if m]
    if make_app:
        found_text.append("makeApp exported as function %s" % make_app[0].group(1))
    else:
        wrong.append('no function exported as "makeApp"')
    tag = [re.search(r'^ - global\[(\d+)\].* -> "my_type"$', line) for line in exports]
    tag = [m for m in tag if m]
    if not tag:
        wrong.append('no global exported as "my_type"')
        return wrong
    index = tag[0].group(1)
    address = None
    for line in found.get("Global", []):
        init = re.match(r"^ - global\[%s\] i32 .*- init i32=(\d+)$" % index, line)
        if init:
            address = int(init.group(1))
    if address is None:
        wrong.append("my_type's global %s has no constant address" % index)
        return wrong
    memory = memory_bytes(found.get("Data", []))
    if any(address + i not in memory for i in range(4)):
        wrong.append("my_type (address %d) lies outside the module's initialised data" % address)
        return wrong
    held = bytes(memory[address + i] for i in range(4))
    if held != b"App\0":
        wrong.append('my_type (address %d) holds %r, not "App" and a zero byte' % (address, held))
    else:
        found_text.append('my_type exported as global %s at address %d, holding "App" and a zero byte'
                          % (index, address))
    return wrong


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    name = os.path.basename(sys.argv[0])
    failed = False
    for wasm in sys.argv[1:]:
        wrong, found = problems(wasm)
        for problem in wrong:
            print("%s: %s: %s" % (name, wasm, problem), file=sys.stderr)
        if wrong:
            failed = True
        else:
            print("%s: %s: %s" % (name, wasm, "; ".join(found)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
