# The former names of the shell harness, for scripts written against them.
# New tests source tests/tools/zruharness.sh and use its app_* functions;
# these map onto them (demo_pid, demo_wid and demo_status mirror app_pid,
# app_wid and app_status).
# shellcheck source=zruharness.sh
source "$(dirname "${BASH_SOURCE[0]}")/zruharness.sh"

start_demo() {
    [[ -z "${DEMO_START_TIMEOUT:-}" ]] || ZRU_HANG_TIMEOUT=$DEMO_START_TIMEOUT
    app_start "$@"
    local status=$?
    demo_pid=$app_pid demo_wid=${app_wid:-}
    return $status
}
client_area() { app_wid=$demo_wid; app_area; }
random_point() { app_random_point; }
press_over_demo() { app_wid=$demo_wid; app_press "$@"; }
wait_exit() { app_pid=$demo_pid; app_wait_exit "$@" || return 1; demo_status=$app_status; }
stop_demo() { app_pid=${demo_pid:-}; app_stop; }
