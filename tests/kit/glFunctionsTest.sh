#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Every function GL/gl.h and GL/glu.h declare is defined by the test kit's
# calls variant, so that no application fails to link against it.
# The compiler lists the declarations (gcc -aux-info, read here with awk,
# apart from the kit's own generator); nm lists what the library defines.
# Prints how many functions of GL 1.1, of later GL and of GLU it provides.
#
#   glFunctionsTest.sh <libzru_testing.a> <gcc>
set -euo pipefail

library=$1 gcc=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '#include <GL/gl.h>\n#include <GL/glu.h>\n' >"$work/headers.c"
"$gcc" -fsyntax-only -aux-info "$work/headers.info" "$work/headers.c"
# "/* /usr/include/GL/gl.h:743:NC */ extern void glClearIndex (GLfloat);" -> "glClearIndex gl.h 743"
awk '$2 ~ /\/GL\/glu?\.h:/ {
        split($2, where, ":"); n = split(where[1], path, "/")
        for (i = 4; i <= NF; i++) if ($i == "(" || substr($i, 1, 1) == "(") { name = $(i - 1); break }
        sub(/^\*+/, "", name)
        print name, path[n], where[2] }' "$work/headers.info" | sort -u >"$work/declared"
[[ -s "$work/declared" ]] || { echo "FAIL: no declarations read from GL/gl.h and GL/glu.h" >&2; exit 1; }

nm --defined-only "$library" 2>/dev/null | awk '$2 == "T" { print $3 }' | sort -u >"$work/defined"
missing=$(awk '{ print $1 }' "$work/declared" | sort -u | comm -23 - "$work/defined")
if [[ -n "$missing" ]]; then
    echo "FAIL: declared in the headers but not defined by the kit:" >&2
    echo "$missing" >&2
    exit 1
fi

# GL 1.1 is what gl.h declares before its "OpenGL 1.2" section.
gl12=$(grep -n '^ \* OpenGL 1\.2$' "$(printf '#include <GL/gl.h>\n' | "$gcc" -E -M -x c - | tr ' \\' '\n\n' | grep '/GL/gl\.h$' | head -1)" | cut -d: -f1)
[[ -n "$gl12" ]] || { echo "FAIL: gl.h has no 'OpenGL 1.2' section heading" >&2; exit 1; }
gl11=$(awk -v limit="$gl12" '$2 == "gl.h" && $3 < limit' "$work/declared" | wc -l)
glLater=$(awk -v limit="$gl12" '$2 == "gl.h" && $3 >= limit' "$work/declared" | wc -l)
glu=$(awk '$2 == "glu.h"' "$work/declared" | wc -l)
echo "the kit defines every declared function: GL 1.1 $gl11, GL 1.2 and later $glLater, GLU $glu"
