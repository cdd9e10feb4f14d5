#!/bin/bash
# Starts an installed gradomat headless and checks that it comes up, waits
# idle in its event loop, and ends cleanly when it is told to end.
#
# "Comes up": Qt's painting log (category qt.widgets.painting) reports that
# the window frmMain was painted and flushed to the screen.
# "Idle": over the following second the process uses (almost) no CPU time;
# the program has no timers and no background work.
# "Ends cleanly": on SIGTERM, the way a session ends its programs, the process
# is gone within 5 seconds, ended by that signal (or by a normal exit 0), not
# by a crash, and it printed no warning during the whole run.
set -u
program=$1

work=$(mktemp -d)
pid=
cleanup() {
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- what the program printed:"
    cat "$work/stderr" | grep -v '^qt\.widgets\.painting:' | head -40
    exit 1
}

mkdir -m 700 "$work/runtime"
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/runtime
export QT_LOGGING_RULES='qt.widgets.painting=true'
# As in a desktop session, which always has a UTF-8 locale: without one,
# newer Qt warns that it switches to C.UTF-8 by itself, which is about the
# environment, not the program.
export LANG=C.UTF-8
unset LC_ALL

"$program" >"$work/stdout" 2>"$work/stderr" &
pid=$!

up=no
for ((i = 0; i < 200; i++)); do
    if grep -q '^qt\.widgets\.painting: Flushing .*name="frmMain"' "$work/stderr"; then
        up=yes
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if [[ $up != yes ]]; then
    kill -0 "$pid" 2>/dev/null && fail "no window frmMain was shown within 10 s"
    wait "$pid"
    fail "the program ended (status $?) before its window was shown"
fi

cpu_ticks() { # user + system time in clock ticks, fields 14 and 15 of stat
    local stat
    stat=$(<"/proc/$pid/stat") || return 1
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}
ended_early() {
    wait "$pid"
    fail "the program ended by itself (status $?) after showing its window"
}
sleep 0.3
before=$(cpu_ticks) || ended_early
sleep 1
after=$(cpu_ticks) || ended_early
ticks_per_second=$(getconf CLK_TCK)
if ((after - before > ticks_per_second / 10)); then
    fail "the program is busy while nothing happens: $((after - before)) ticks of CPU in 1 s"
fi

kill -TERM "$pid"
for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running 5 s after SIGTERM"
wait "$pid"
status=$?
pid=
if ((status != 0 && status != 128 + 15)); then
    fail "the program ended with status $status, not by SIGTERM"
fi

# The offscreen platform cannot pass size hints to a window manager and says
# so; that line is about the test platform, not about the program.
warnings=$(grep -v -e '^qt\.widgets\.painting:' \
    -e '^This plugin does not support propagateSizeHints()' "$work/stderr")
[[ -z $warnings ]] || fail "the program printed warnings"
[[ -s $work/stdout ]] && fail "the program printed on standard output: $(head -5 "$work/stdout")"
echo "gradomat came up, stayed idle and ended on SIGTERM (status $status)"
