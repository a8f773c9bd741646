#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Every source file of the tree, committed or new (what git does not ignore),
# names its licence in its first line, or in its second after a shebang, an
# HTML doctype or an XML declaration (which must come first):
# "SPDX-License-Identifier: Zlib". Documents, pictures, the fuzzers' seed
# inputs and the licence texts themselves are not source files.
#
#   sourceLicenceTest.sh <source dir>
set -euo pipefail
source=$(cd "${1:?usage: sourceLicenceTest.sh <source dir>}" && pwd)
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "$source is not a git checkout: no list of its files"
    echo "skipped"
    exit 77
fi

checked=0 missing=()
while IFS= read -r -d '' f; do
    [[ -f "$source/$f" ]] || continue # deleted, not yet committed
    case $f in
        CMakeLists.txt | */CMakeLists.txt) ;;
        *.md | *.txt | *.png | *.gif | *.svg | tests/fuzz/corpus/* | packaging/debian/copyright*) continue ;;
    esac
    checked=$((checked + 1))
    { IFS= read -r first || true; IFS= read -r second || true; } <"$source/$f"
    [[ $first == *"SPDX-License-Identifier: Zlib"* ]] && continue
    [[ ($first == '#!'* || $first == '<!doctype'* || $first == '<?xml '*) && $second == *"SPDX-License-Identifier: Zlib"* ]] && continue
    missing+=("$f")
done < <(git -C "$source" ls-files -z && git -C "$source" ls-files -z --others --exclude-standard)

if ((${#missing[@]})); then
    printf 'FAIL: no "SPDX-License-Identifier: Zlib" at the top of %s\n' "${missing[@]}" >&2
    exit 1
fi
((checked > 0)) || { echo "FAIL: no source files found in $source" >&2; exit 1; }
echo "sourceLicenceTest: $checked source files, each with its SPDX line"
