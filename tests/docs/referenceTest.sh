#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The API reference's check: Doxygen, with the project's settings, passes the
# public header and counts its documented names, and fails, naming the name,
# on copies of the header from which one name's documentation was removed.
#
#   referenceTest.sh <doxygen> <configured Doxyfile> <header> <work dir> [<name>|<declaration pattern>...]
#
# The cases name the names whose documentation is removed in turn, each with
# the pattern of its declaration; zru.h's are the default.
set -euo pipefail

doxygen=$1 doxyfile=$2 header=$3 work=$4
shift 4
cases=("$@")
if ((${#cases[@]} == 0)); then
    cases=("ZRU_TIME_STEP|constexpr short ZRU_TIME_STEP" "mouseUp|virtual void mouseUp"
           "zruScreenFov|extern float zruScreenFov" "zrGeo|^class zrGeo")
fi
base=$(basename "$header")
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

run() { # <header> <output dir>: the project's settings, another input and output
    mkdir -p "$2"
    { cat "$doxyfile"; echo "INPUT = $1"; echo "OUTPUT_DIRECTORY = $2"; } | "$doxygen" - >"$2.log" 2>&1
}

run "$header" "$work/full" || { cat "$work/full.log" >&2; fail "the header has undocumented names"; }
# Every documented public name, from Doxygen's index: the classes, and the
# members of the header and of both classes.
python3 - "$work/full/xml/index.xml" <<'PY'
import sys
import xml.etree.ElementTree as ET
names = set()
for compound in ET.parse(sys.argv[1]).getroot():
    kind, name = compound.get("kind"), compound.findtext("name")
    if kind in ("class", "struct", "namespace"):
        names.add(name)
    if kind in ("class", "struct", "namespace", "file"):
        prefix = name + "::" if kind != "file" else ""
        for member in compound.findall("member"):
            names.add(prefix + member.findtext("name"))
print("%d public names documented, none undocumented" % len(names))
PY

# Remove the documentation of one name at a time: Doxygen must fail and name it.
strip_doc() { # <declaration pattern> <output>: the header without the /// lines just above the match
    awk -v pat="$1" '
        /^ *\/\/\// { held = held $0 "\n"; next }
        $0 ~ pat { held = "" }
        { printf "%s", held; held = ""; print }' "$header" >"$2"
}
for case in "${cases[@]}"; do
    name=${case%%|*} pattern=${case#*|}
    # Under its own name, which the header's \file line gives.
    mkdir -p "$work/$name.src"
    strip_doc "$pattern" "$work/$name.src/$base"
    ! cmp -s "$header" "$work/$name.src/$base" || fail "removing $name's documentation changed nothing"
    if run "$work/$name.src/$base" "$work/$name"; then
        fail "Doxygen passed a header whose $name is undocumented"
    fi
    grep -q "$name.*is not documented" "$work/$name.log" ||
        { cat "$work/$name.log" >&2; fail "Doxygen's failure does not name $name"; }
done
echo "the reference check passes the header and fails each undocumented name"
