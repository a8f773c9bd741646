#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# windows/buildFreeglut.sh without a reachable archive (apt pointed at a
# proxy that refuses every connection, in its environment and its own
# configuration): it fails, names the package and the
# command that failed, and leaves neither a freeglut folder nor its scratch
# folder behind, and apt's configuration (/etc/apt) as it was.
#
#   tests/package/windowsFreeglutFetchTest.sh <work dir>
set -euo pipefail
# shellcheck source=../tools/zruharness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/zruharness.sh"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=${1:?usage: windowsFreeglutFetchTest.sh <work dir>}
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
# The refusing proxy in apt's own configuration too, which a proxy set there
# (an apt cache, say) would otherwise override.
apt_conf=$(mktemp)
trap 'rm -f "$apt_conf"' EXIT
printf 'Acquire::http::Proxy "http://127.0.0.1:9";\nAcquire::https::Proxy "http://127.0.0.1:9";\n' >"$apt_conf"
apt_state() { find /etc/apt -printf '%p %s %T@\n' 2>/dev/null | sort; }
apt_state >"$work/apt.before"
set +e
APT_CONFIG=$apt_conf http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 \
    "$root/windows/buildFreeglut.sh" "$work/freeglut" >"$work/stdout" 2>"$work/stderr"
status=$?
set -e
[[ $status -ne 0 ]] || fail "buildFreeglut.sh succeeded without a reachable archive"
grep -q "source package 'freeglut'" "$work/stderr" || { cat "$work/stderr" >&2; fail "the message does not name the package"; }
grep -q "'apt-get source freeglut' failed" "$work/stderr" || { cat "$work/stderr" >&2; fail "the message does not name the failed command"; }
leftovers=$(cd "$work" && find . -mindepth 1 -maxdepth 1 -not -name stdout -not -name stderr -not -name apt.before)
[[ -z "$leftovers" ]] || fail "left behind: $leftovers"
apt_state | diff -u "$work/apt.before" - >&2 || fail "apt's configuration changed"
rm "$work/apt.before"
echo "windowsFreeglutFetchTest: $(tail -n 1 "$work/stderr")"
