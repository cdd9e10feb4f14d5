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
# A window manager that is still setting itself up when the program asks for
# its window loses the request only now and then with openbox, so the race
# is also made to happen on purpose with latewm (latewm.cpp): one that drops
# every request until 3 s after the first, which the program must outlast by
# asking again, and one ready at once.
#
# Each round keeps the program's and the window manager's output, and a
# failed round shows it.
#
#   test_with_window_manager.sh PROGRAM LATEWM [ROUNDS]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/harness.sh"

program=$1
latewm=$2
rounds=${3:-10}

harness_begin
harness_require openbox openbox
harness_require xwininfo x11-utils
harness_require xprop x11-utils
[[ -x $program ]] || harness_fail "no program at $program"
[[ -x $latewm ]] || harness_fail "no latewm at $latewm"

# The main window's X window id once the program has made it, or nothing.
main_window() {
    DISPLAY=$HARNESS_DISPLAY xwininfo -root -tree 2>/dev/null |
        awk '/"Gradomat": \("gradomat"/ { print $1; exit }'
}

# Waits up to SECONDS until the window is mapped and the window manager
# manages it (WM_STATE Normal); a window that is mapped but still unmanaged
# at the end counts as shown. Prints what it saw last.
wait_until_shown() { # seconds
    local deadline=$(($(harness_now_ms) + $1 * 1000)) window= state= mapped=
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
fail_round() { # what seen program window-manager
    echo "  FAIL $1: $2"
    failures=$((failures + 1))
    if ! harness_running "$3"; then
        harness_stop "$3"
        echo "  --   the program had ended, with status $?"
    fi
    harness_show_output "$3" 2>&1 | sed 's/^/       /'
    harness_show_output "$4" 2>&1 | sed 's/^/       /'
    harness_show_output xvfb 2>&1 | sed 's/^/       /'
}

# Both at once, the program first: the window manager must not be up before
# the program asks for its window.
for ((round = 1; round <= rounds; round++)); do
    harness_start_xvfb
    runtime=$HARNESS_DIR/runtime-$round
    mkdir -m 700 "$runtime"
    harness_start_program gradomat-$round -- DISPLAY="$HARNESS_DISPLAY" XDG_RUNTIME_DIR="$runtime" \
        "$program"
    harness_start_program openbox-$round -- DISPLAY="$HARNESS_DISPLAY" openbox
    if seen=$(wait_until_shown 10); then
        echo "  ok   openbox round $round: $seen"
    else
        fail_round "openbox round $round" "$seen" gradomat-$round openbox-$round
    fi
    harness_stop gradomat-$round
    harness_stop openbox-$round
    harness_stop xvfb
done

# latewm holds the display before the program starts, so that the program's
# first request always reaches a window manager that is not ready.
for kind in late late ready ready; do
    name=latewm-$kind-$round
    harness_start_xvfb
    runtime=$HARNESS_DIR/runtime-$round
    mkdir -m 700 "$runtime"
    if [[ $kind == late ]]; then delay=3; else delay=0; fi
    harness_start_program "$name" -- DISPLAY="$HARNESS_DISPLAY" "$latewm" "$delay"
    harness_wait_for_file "$HARNESS_DIR/$name.out" 10 "window manager" "$name"
    harness_start_program gradomat-$round -- DISPLAY="$HARNESS_DISPLAY" XDG_RUNTIME_DIR="$runtime" \
        "$program"
    # Up to 3 s of dropped requests and the program's own start.
    if seen=$(wait_until_shown 20); then
        dropped=$(grep -c '^dropped ' "$HARNESS_DIR/$name.out")
        shown=$(grep -c '^shown ' "$HARNESS_DIR/$name.out")
        # The window manager's own account proves the race took place: a
        # late one lost the first requests, one ready at once lost none.
        if [[ $kind == late ]] && ((dropped == 0 || shown == 0)); then
            fail_round "window manager ready 3 s late" \
                "shown, but it dropped $dropped and showed $shown requests" gradomat-$round "$name"
        elif [[ $kind == ready ]] && ((dropped != 0 || shown == 0)); then
            fail_round "window manager ready at once" \
                "shown, but it dropped $dropped and showed $shown requests" gradomat-$round "$name"
        else
            echo "  ok   window manager $kind: $seen after $dropped dropped requests"
        fi
    elif [[ $kind == late ]]; then
        fail_round "window manager ready 3 s late" "$seen" gradomat-$round "$name"
    else
        fail_round "window manager ready at once" "$seen" gradomat-$round "$name"
    fi
    harness_stop gradomat-$round
    harness_stop "$name"
    harness_stop xvfb
    round=$((round + 1))
done

if ((failures > 0)); then
    echo "FAIL: the window was not shown in $failures of $((round - 1)) rounds"
    exit 1
fi
echo "PASS: the window was shown in all $((round - 1)) rounds"
