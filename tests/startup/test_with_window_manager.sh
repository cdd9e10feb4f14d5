#!/bin/bash
# Starts the built program and an X11 window manager (openbox) at the same
# instant, as a desktop does at login with the program in autostart, and
# checks that the program's window is shown on the screen (mapped). Repeats
# that with a new X server each time, since a window manager that is still
# setting itself up loses a request to show a window only now and then.
#
# The window normally stands in the window manager's frame. Rarely (about
# once in 70 starts, seen with Debian 12's openbox only) openbox leaves a
# window that was already on the screen when it started without a frame;
# the window is shown all the same, and the round says so.
#
#   test_with_window_manager.sh PROGRAM [ROUNDS]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/harness.sh"

program=$1
rounds=${2:-10}

harness_begin
harness_require openbox openbox
harness_require xwininfo x11-utils
harness_require xprop x11-utils
[[ -x $program ]] || harness_fail "no program at $program"

# The main window's X window id once the program has made it, or nothing.
main_window() {
    DISPLAY=$HARNESS_DISPLAY xwininfo -root -tree 2>/dev/null |
        awk '/"Gradomat": \("gradomat"/ { print $1; exit }'
}

# Waits up to 10 s until the window is mapped and the window manager manages
# it (WM_STATE Normal); a window that is mapped but still unmanaged at the
# end counts as shown. Prints what it saw last.
wait_until_shown() {
    local deadline=$(($(harness_now_ms) + 10000)) window= state= mapped=
    while (($(harness_now_ms) < deadline)); do
        window=$(main_window)
        if [[ -n $window ]]; then
            state=$(DISPLAY=$HARNESS_DISPLAY xprop -id "$window" WM_STATE 2>/dev/null |
                sed -n 's/.*window state: //p')
            mapped=$(DISPLAY=$HARNESS_DISPLAY xwininfo -id "$window" 2>/dev/null |
                sed -n 's/.*Map State: //p')
            if [[ $state == Normal && $mapped == IsViewable ]]; then
                echo "window $window shown in the window manager's frame"
                return 0
            fi
        fi
        sleep 0.05
    done
    if [[ $mapped == IsViewable ]]; then
        echo "window $window shown, but the window manager gave it no frame"
        return 0
    fi
    echo "window ${window:-none}: state '${state:-none}', ${mapped:-not made}"
    return 1
}

failures=0
for ((round = 1; round <= rounds; round++)); do
    harness_start_xvfb
    runtime=$HARNESS_DIR/runtime-$round
    mkdir -m 700 "$runtime"
    # Both at once, the program first: the window manager must not be up
    # before the program asks for its window.
    harness_start_program gradomat -- DISPLAY="$HARNESS_DISPLAY" XDG_RUNTIME_DIR="$runtime" \
        "$program"
    harness_start_program openbox -- DISPLAY="$HARNESS_DISPLAY" openbox
    if seen=$(wait_until_shown); then
        echo "  ok   round $round: $seen"
    else
        echo "  FAIL round $round: $seen"
        failures=$((failures + 1))
    fi
    harness_stop gradomat
    harness_stop openbox
    harness_stop xvfb
done

if ((failures > 0)); then
    echo "FAIL: the window was not shown in $failures of $rounds rounds"
    exit 1
fi
echo "PASS: the window was shown in all $rounds rounds"
