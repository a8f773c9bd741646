#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks the C++ sources against .clang-format and .clang-tidy; fails on any
# difference or finding.
#
#   scripts/lint.sh [--format-only | --tidy-only] [build-dir]   (default: build-lint)
#
# Formatting: clang-format --dry-run -Werror over every C and C++ source and
# header the repository holds (tracked, or new and not ignored).
# Tidy: clang-tidy over every source of the CMake build (its
# compile_commands.json, with the tests and benchmarks configured), and over
# the sources no target compiles, with the framework's include paths.
# Installs what it needs (Debian packages) when missing.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "$0")/.." && pwd)
do_format=1
do_tidy=1
case "${1:-}" in
    --format-only) do_tidy=0; shift ;;
    --tidy-only) do_format=0; shift ;;
esac
build=${1:-$root/build-lint}
mkdir -p "$build"
build=$(cd "$build" && pwd)
cd "$root"

# The tests configure only with everything they use present (GoogleTest, Python).
"$root/scripts/ensure-packages.sh" build e2e lint

# The sources: git's list (tracked, or new and not ignored) in a checkout;
# in a tree without git (an unpacked tarball, say) every source outside the
# folders that .gitignore names (build*/, out/).
if command -v git >/dev/null 2>&1 && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' | sort -u)
else
    mapfile -t sources < <(find . \( -path './build*' -o -path ./out -o -path ./.git \) -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sed 's|^\./||' | LC_ALL=C sort)
fi
# A lint that found nothing to check has checked nothing: that is a failure.
if [[ ${#sources[@]} -eq 0 ]]; then
    echo "lint.sh: no C or C++ sources found under $root; nothing was checked" >&2
    exit 1
fi
status=0

if [[ $do_format -eq 1 ]]; then
    echo "lint.sh: $(clang-format --version | head -n 1), ${#sources[@]} files"
    if clang-format --dry-run -Werror "${sources[@]}"; then
        echo "lint.sh: formatting clean"
    else
        echo "lint.sh: formatting differs from .clang-format (clang-format -i <file> fixes it)" >&2
        status=1
    fi
fi

if [[ $do_tidy -eq 1 ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DZRU_BUILD_TESTS=ON \
        -DZRU_BUILD_BENCH=ON -DZRU_BUILD_TOOLS=ON >/dev/null
    # Each source once, whatever number of targets compile it; sources
    # generated into the build directory (the kit's GL stubs, the broken
    # copies of hello) are made by scripts and may not exist before a build.
    mapfile -t compiled < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
        grep -v "^$build/" | sort -u)
    echo "lint.sh: $(clang-tidy --version | grep -m1 -o 'version [0-9.]*'), ${#compiled[@]} compiled sources"
    if ! run-clang-tidy -quiet -j 2 -p "$build" "${compiled[@]}"; then
        echo "lint.sh: clang-tidy findings above" >&2
        status=1
    fi
    # Sources outside the CMake build (built by scripts of their own).
    uncompiled=()
    for f in "${sources[@]}"; do
        [[ "$f" == *.cpp ]] || continue
        printf '%s\n' "${compiled[@]}" | grep -qx "$root/$f" || uncompiled+=("$f")
    done
    if [[ ${#uncompiled[@]} -gt 0 ]]; then
        echo "lint.sh: ${#uncompiled[@]} sources outside the CMake build: ${uncompiled[*]}"
        # The framework's own definitions and include directories, as the
        # build gives them to zru/main.cpp.
        mapfile -t framework_flags < <(python3 - "$build/compile_commands.json" "$root/zru/main.cpp" <<'PY'
import json, shlex, sys
entry = next(e for e in json.load(open(sys.argv[1])) if e["file"] == sys.argv[2])
args = shlex.split(entry["command"])
for i, arg in enumerate(args):
    if arg.startswith(("-D", "-I")) or arg == "-isystem":
        print(arg)
    elif args[i - 1] == "-isystem":
        print(arg)
PY
        )
        if ! clang-tidy --quiet "${uncompiled[@]}" -- -std=c++17 "${framework_flags[@]}" \
            -I"$root/petalDemo" -I"$root/testing" -I"$root/tests/support"; then
            echo "lint.sh: clang-tidy findings above" >&2
            status=1
        fi
    fi
fi

[[ $status -eq 0 ]] && echo "lint.sh: clean"
exit $status
