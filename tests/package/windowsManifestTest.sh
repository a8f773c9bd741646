#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Shows that windows/checkManifest.py reads a program's manifest from its
# resources and tells per-monitor DPI awareness from what falls short: it
# links tiny Windows programs with mingw-w64 (no manifest, a manifest that is
# only system-aware, a manifest in a resource of the wrong type, and
# cmake/zruApp.manifest as zru_add_app embeds it) and expects the check to
# accept the last one only. Without mingw-w64 it is skipped (status 77),
# unless ZRU_WINDOWS_REQUIRED=1.
#
#   tests/package/windowsManifestTest.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cc=${MINGW_CC:-x86_64-w64-mingw32-gcc}
windres=${MINGW_WINDRES:-x86_64-w64-mingw32-windres}
if ! command -v "$cc" >/dev/null 2>&1 || ! command -v "$windres" >/dev/null 2>&1; then
    echo "no $cc or $windres (scripts/ensure-packages.sh mingw installs them)"
    [[ "${ZRU_WINDOWS_REQUIRED:-0}" == 1 ]] && exit 1
    echo "skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windowsManifestTest: $*" >&2; exit 1; }

echo 'int main(void) { return 0; }' >"$work/main.c"
# A manifest that declares the older, system-wide awareness only.
sed -e 's|true/pm|true|' -e '/dpiAwareness/d' "$root/cmake/zruApp.manifest" >"$work/system.manifest"

# name, resource script ("" for none), what the check must say.
cases=(
    "none||no application manifest"
    "systemAware|1 24 \"$work/system.manifest\"|not 'true/pm'"
    "wrongType|1 16 \"$root/cmake/zruApp.manifest\"|no application manifest"
    "zru|1 24 \"$root/cmake/zruApp.manifest\"|declares per-monitor DPI awareness"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name script want <<<"$c"
    objects=("$work/main.c")
    if [[ -n "$script" ]]; then
        echo "$script" >"$work/$name.rc"
        "$windres" "$work/$name.rc" -O coff -o "$work/$name.res.o"
        objects+=("$work/$name.res.o")
    fi
    "$cc" -o "$work/$name.exe" "${objects[@]}"
    set +e
    out=$(python3 "$root/windows/checkManifest.py" "$work/$name.exe" 2>&1)
    status=$?
    set -e
    grep -qF "$want" <<<"$out" || fail "$name: the check said '$out', not '$want'"
    if [[ $name == zru ]]; then
        [[ $status -eq 0 ]] || fail "$name: rejected: $out"
    else
        [[ $status -ne 0 ]] || fail "$name: accepted: $out"
    fi
    echo "windowsManifestTest: $name: $out"
done
