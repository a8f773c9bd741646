#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Reads the application manifest out of Windows executables and checks that
it declares per-monitor DPI awareness, as zru_add_app's manifest does.

    checkManifest.py <program.exe>...

The manifest is found as Windows finds it: resource type 24 (RT_MANIFEST),
id 1, in the PE file's resource table. Prints one line per program; exits 1
when a program has no such manifest or it declares something else.
"""

import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_MANIFEST = 24
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


class NotFound(Exception):
    pass


def manifest_of(data):
    """The bytes of resource 24/1 (any language) of a PE image."""
    if data[:2] != b"MZ":
        raise NotFound("not an executable (no MZ header)")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise NotFound("no PE header")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
    if resource_size == 0:
        raise NotFound("no resources")
    table = []
    for i in range(sections):
        entry = optional + optional_size + 40 * i
        virtual_size, address, raw_size, raw_offset = struct.unpack_from("<IIII", data, entry + 8)
        table.append((address, max(virtual_size, raw_size), raw_offset))

    def offset(rva):
        for address, size, raw in table:
            if address <= rva < address + size:
                return raw + rva - address
        raise NotFound("resource address %#x outside every section" % rva)

    base = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield name, target

    def find(directory, wanted):
        for name, target in entries(directory):
            if wanted is None or name == wanted:
                return target
        raise NotFound("no resource %s" % ("of any language" if wanted is None else wanted))

    by_type = find(0, RT_MANIFEST)
    by_id = find(by_type & 0x7FFFFFFF, 1)
    leaf = find(by_id & 0x7FFFFFFF, None)
    rva, size = struct.unpack_from("<II", data, base + leaf)
    start = offset(rva)
    return data[start:start + size]


def check(path):
    """None when the program declares per-monitor DPI awareness, else what is wrong."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        manifest = ElementTree.fromstring(manifest_of(data))
    except NotFound as e:
        return "no application manifest: %s" % e
    except ElementTree.ParseError as e:
        return "its manifest is not XML: %s" % e
    aware = [e.text.strip() for e in manifest.iter(SETTINGS_2005 + "dpiAware")]
    awareness = [e.text.strip() for e in manifest.iter(SETTINGS_2016 + "dpiAwareness")]
    if aware != ["true/pm"]:
        return "dpiAware is %r, not 'true/pm' (per monitor)" % aware
    if len(awareness) != 1 or [v.strip() for v in awareness[0].split(",")][:1] != ["PerMonitorV2"]:
        return "dpiAwareness is %r, not 'PerMonitorV2' first" % awareness
    return None


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = False
    for path in paths:
        fault = check(path)
        if fault:
            failed = True
            print("checkManifest.py: %s: %s" % (path, fault), file=sys.stderr)
        else:
            print("checkManifest.py: %s declares per-monitor DPI awareness" % path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
