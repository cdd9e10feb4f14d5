#!/usr/bin/env bash
# The reaper against commands that leave processes behind, and ones that
# leave none.
#
#   test_reaper.sh REAPER
set -euo pipefail
reaper=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gradomat-reaper.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# runs EXPECTED_STATUS NAME COMMAND...: the reaper's status and what it wrote
runs() {
    local expected=$1 name=$2 status=0
    shift 2
    "$reaper" --grace 2 -- "$@" 2>"$scratch/$name.err" || status=$?
    if [[ $status != "$expected" ]]; then
        fail "$name: exit status $status, expected $expected"
        sed 's/^/    /' "$scratch/$name.err"
    else
        echo "ok: $name: exit status $status"
    fi
}

# gone NAME PIDFILE...: every process whose id the command wrote has ended
gone() {
    local name=$1 file pid
    shift
    for file in "$@"; do
        pid=$(cat "$file")
        if kill -0 "$pid" 2>/dev/null; then
            fail "$name: pid $pid still runs"
            kill -KILL "$pid"
        fi
        grep -q "left running: pid $pid: " "$scratch/$name.err" || fail "$name: pid $pid was not named"
    done
}

runs 0 "nothing left" sh -c 'sleep 0.1'
runs 3 "the command's own failure" sh -c 'exit 3'

runs 1 "a sleep left in the background" \
    sh -c 'sleep 1000 >/dev/null 2>&1 & echo $! >"$0"' "$scratch/sleep.pid"
gone "a sleep left in the background" "$scratch/sleep.pid"
grep -q 'left running: pid [0-9]*: sleep 1000$' "$scratch/a sleep left in the background.err" ||
    fail "the sleep was not named by its command line"

# A daemon as dbus-launch makes one: forked twice, in a session of its own,
# its parent long gone.
runs 1 "a daemon in a session of its own" \
    sh -c 'setsid sh -c "sleep 1000 & echo \$! >\"\$0\"" "$0" </dev/null >/dev/null 2>&1 &
           while [ ! -s "$0" ]; do sleep 0.05; done' "$scratch/daemon.pid"
gone "a daemon in a session of its own" "$scratch/daemon.pid"

# One that will not end on SIGTERM ends by SIGKILL after the grace time.
runs 1 "a process that ignores SIGTERM" \
    sh -c '(trap "" TERM; exec sleep 1000) >/dev/null 2>&1 & echo $! >"$0"; sleep 0.2' \
    "$scratch/stubborn.pid"
gone "a process that ignores SIGTERM" "$scratch/stubborn.pid"

# A failure is reported even when the command failed too: the command's status wins.
runs 4 "a failed command that left a process" \
    sh -c 'sleep 1000 >/dev/null 2>&1 & echo $! >"$0"; exit 4' "$scratch/failed.pid"
gone "a failed command that left a process" "$scratch/failed.pid"

[[ $failures == 0 ]] || exit 1
echo "all cases passed"
