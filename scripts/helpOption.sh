# SPDX-License-Identifier: Zlib
# Sourced by the scripts of this folder, right after their `set` line:
# `answer_help "$@"` prints the calling script's leading comment (what it
# does and how to call it) and exits 0 when the first argument is --help or
# -h; otherwise it does nothing.
answer_help() {
    case "${1:-}" in
        --help | -h) ;;
        *) return 0 ;;
    esac
    awk 'NR <= 2 && /^#!|SPDX-License-Identifier/ { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' \
        "${BASH_SOURCE[1]}"
    exit 0
}
