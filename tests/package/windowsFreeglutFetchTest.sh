#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# windows/buildFreeglut.sh without a reachable archive (apt pointed at a
# proxy that refuses every connection, in its environment and its own
# configuration): it fails, names the package and the
# command that failed, and leaves neither a freeglut folder nor its scratch
# folder behind. Skipped (77) until apt has a deb-src entry (the first
# scripts/windows-build.sh adds one), unless ZRU_WINDOWS_REQUIRED=1.
#
#   tests/package/windowsFreeglutFetchTest.sh <work dir>
set -euo pipefail
# shellcheck source=../tools/zruharness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/zruharness.sh"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=${1:?usage: windowsFreeglutFetchTest.sh <work dir>}
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list &&
    ! grep -qsiE '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources; then
    zru_skip_unless_required ZRU_WINDOWS_REQUIRED "apt has no deb-src entry yet (scripts/windows-build.sh adds one)"
fi

rm -rf "$work"
mkdir -p "$work"
# The refusing proxy in apt's own configuration too, which a proxy set there
# (an apt cache, say) would otherwise override.
apt_conf=$(mktemp)
trap 'rm -f "$apt_conf"' EXIT
printf 'Acquire::http::Proxy "http://127.0.0.1:9";\nAcquire::https::Proxy "http://127.0.0.1:9";\n' >"$apt_conf"
set +e
APT_CONFIG=$apt_conf http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 \
    "$root/windows/buildFreeglut.sh" "$work/freeglut" >"$work/stdout" 2>"$work/stderr"
status=$?
set -e
[[ $status -ne 0 ]] || fail "buildFreeglut.sh succeeded without a reachable archive"
grep -q "source package 'freeglut'" "$work/stderr" || { cat "$work/stderr" >&2; fail "the message does not name the package"; }
grep -q "'apt-get source freeglut' failed" "$work/stderr" || { cat "$work/stderr" >&2; fail "the message does not name the failed command"; }
leftovers=$(cd "$work" && find . -mindepth 1 -maxdepth 1 -not -name stdout -not -name stderr)
[[ -z "$leftovers" ]] || fail "left behind: $leftovers"
echo "windowsFreeglutFetchTest: $(tail -n 1 "$work/stderr")"
