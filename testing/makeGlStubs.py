#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Writes the recording definitions of every function that GL/gl.h and
GL/glu.h declare, except those written by hand in the given sources.

The C compiler reads the headers (gcc -aux-info prints each declaration it
saw, with its file), so the list is the compiler's own and follows the
installed headers. Each definition records its call with its scalar
arguments and the elements of the arrays whose length is known; glVertex*,
glColor* and glRect* also report to the vertex tracker; glGet* write a zero
into their result.

usage: makeGlStubs.py <gcc> <output.cpp> <list.txt> <hand-written.cpp>...
The list file gets one line per function: name, header, and the line.
"""
import os
import re
import subprocess
import sys
import tempfile

DECLARATION = re.compile(r"/\* (\S+):(\d+):\w+ \*/ extern (.+?)\b(glu?[A-Z]\w*) \((.*)\);$")
HAND_WRITTEN = re.compile(r"^[A-Za-z][\w ]*?\*?\s*\b(glu?[A-Z]\w*)\(", re.M)

# The vector forms whose array length the name gives.
FIXED_ARRAYS = {
    "glLoadMatrix": 16, "glMultMatrix": 16, "glLoadTransposeMatrix": 16, "glMultTransposeMatrix": 16,
    "glClipPlane": 4, "glNormal": 3, "glIndex": 1, "glEdgeFlag": 1,
}
# The vector forms whose array length the pname argument gives.
BY_PNAME = re.compile(r"^gl(Light|LightModel|Material|Fog|TexEnv|TexParameter|TexGen)[ifd]v$")
GL_SCALARS = {"GLfloat", "GLdouble", "GLint", "GLuint", "GLubyte", "GLbyte", "GLshort", "GLushort",
              "GLboolean", "GLenum", "GLsizei", "GLbitfield"}
NUMBERED = re.compile(r"^gl(Vertex|Color|TexCoord|RasterPos|EvalCoord|SecondaryColor|MultiTexCoord)(\d)")


def declarations(gcc):
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "headers.c")
        info = os.path.join(scratch, "headers.info")
        with open(source, "w") as out:
            out.write("#include <GL/gl.h>\n#include <GL/glu.h>\n")
        subprocess.run([gcc, "-fsyntax-only", "-aux-info", info, source], check=True)
        with open(info) as lines:
            for line in lines:
                match = DECLARATION.match(line.strip())
                if match and os.path.basename(match.group(1)) in ("gl.h", "glu.h") and \
                        match.group(1).endswith(("GL/gl.h", "GL/glu.h")):
                    header, number, result, name, params = match.groups()
                    types = [] if params.strip() in ("", "void") else [p.strip() for p in params.split(",")]
                    yield name, os.path.join("GL", os.path.basename(header)), int(number), result.strip(), types


def scalar(t):
    return "*" not in t and t not in ("_GLUfuncptr",)


def element_type(t):
    return t.replace("const", "").replace("*", "").strip()


def array_length(name, index, types):
    """The C++ expression for how many elements parameter index holds, or None."""
    for prefix, count in FIXED_ARRAYS.items():
        if name.startswith(prefix) and name.endswith("v"):
            return str(count)
    if BY_PNAME.match(name) and index == len(types) - 1:
        return f"zru::kit::detail::valueCount(a{len(types) - 2})"
    numbered = NUMBERED.match(name)
    if numbered and name.endswith("v"):
        return numbered.group(2)
    if re.match(r"^glRect[sifd]v$", name):
        return "2"
    if re.match(r"^glPixelMap(fv|uiv|usv)$", name) and index == 2:
        return "a1"
    return None


def hook(name, types):
    """The tracker call of the vertex, colour and rectangle functions."""
    family = re.match(r"^gl(Vertex|Color|Rect)(\d?)([a-z]+?)(v?)$", name)
    if not family:
        return ""
    what, count, kind, vector = family.groups()
    if what == "Rect":
        values = ["a0[0]", "a0[1]", "a1[0]", "a1[1]"] if vector else ["a0", "a1", "a2", "a3"]
    else:
        values = [f"a0[{i}]" for i in range(int(count))] if vector else [f"a{i}" for i in range(int(count))]
    values = [f"double({v})" for v in values]
    if what == "Color":
        # Integer colours map their type's largest value to 1.
        largest = {"b": "127.0", "s": "32767.0", "i": "2147483647.0", "ub": "255.0", "us": "65535.0",
                   "ui": "4294967295.0"}.get(kind)
        if largest:
            values = [f"{v} / {largest}" for v in values]
        return f"    zru::kit::detail::color({', '.join(values)});\n"
    if what == "Vertex":
        return f"    zru::kit::detail::vertex({', '.join(values)});\n"
    return f"    zru::kit::detail::rect({', '.join(values)});\n"


def definition(name, result, types):
    body = ["    std::vector<double> args;\n"]
    for i, t in enumerate(types):
        if scalar(t):
            body.append(f"    args.push_back(static_cast<double>(a{i}));\n")
        elif t.startswith("const") and element_type(t) not in ("void", "GLvoid"):
            length = array_length(name, i, types)
            if length:
                body.append(f"    zru::kit::detail::append(args, a{i}, {length});\n")
    body.append(f'    zru::kit::detail::record("{name}", std::move(args));\n')
    body.append(hook(name, types))
    if name.startswith(("glGet", "gluGet")):
        # The result array is the last parameter; its first element gets a 0.
        last = len(types) - 1
        if last >= 0 and types[last].count("*") == 1 and not types[last].startswith("const") \
                and element_type(types[last]) in GL_SCALARS:
            body.append(f"    if (a{last} != nullptr) {{\n        *a{last} = {{}};\n    }}\n")
    if result != "void":
        body.append(f"    return {{}};\n" if "*" not in result else "    return nullptr;\n")
    text = "".join(body)
    # Parameters the body does not read stay unnamed.
    params = ", ".join(f"{t} a{i}" if re.search(rf"\ba{i}\b", text) else f"{t} /*a{i}*/"
                       for i, t in enumerate(types)) or "void"
    return f"{result} {name}({params})\n{{\n{text}}}\n"


def main():
    gcc, output, listing, *hand_written = sys.argv[1:]
    written = set()
    for path in hand_written:
        with open(path) as source:
            written.update(HAND_WRITTEN.findall(source.read()))
    found = list(declarations(gcc))
    if not found:
        sys.exit("makeGlStubs.py: no declarations found in GL/gl.h and GL/glu.h")
    parts = ["// Generated by testing/makeGlStubs.py from GL/gl.h and GL/glu.h: do not edit.\n",
             '#include "recorder.h"\n\n#include <GL/gl.h>\n#include <GL/glu.h>\n\n#include <utility>\n#include <vector>\n\n',
             "// NOLINTBEGIN\n"]
    seen = set()
    for name, header, number, result, types in found:
        if name in seen:
            continue
        seen.add(name)
        if name not in written:
            parts.append(definition(name, result, types))
    parts.append("// NOLINTEND\n")
    with open(output + ".tmp", "w") as out:
        out.write("".join(parts))
    os.replace(output + ".tmp", output)
    with open(listing, "w") as out:
        for name, header, number, result, types in found:
            out.write(f"{name} {header} {number}\n")


if __name__ == "__main__":
    main()
