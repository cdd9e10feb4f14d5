#!/bin/bash
# Starts the built program where no display can be reached, as over ssh or on
# a console: with no DISPLAY and no WAYLAND_DISPLAY, with ones that nothing
# answers, with a compositor's socket handed over that is not open, and with the platform named in QT_QPA_PLATFORM. Each time the
# program must end at once with exit status 1 (not killed by a signal, so no
# core dump) and write one line on standard error that says there is no
# display and names DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, and nothing
# of Qt's advice to reinstall it. The offscreen platform, which needs no
# display, must still show the window.
#
#   test_no_display.sh PROGRAM PROBE_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/harness.sh"

program=$1
probe_dir=$2
# The program fails before it builds a window: a tenth of this is usual.
limit_ms=3000

harness_begin
harness_require xprop x11-utils
[[ -x $program ]] || harness_fail "no program at $program"

# An X display number and a Wayland socket that nothing answers.
for ((number = 9876; number < 9976; number++)); do
    [[ -e /tmp/.X11-unix/X$number ]] || DISPLAY=:$number xprop -root >/dev/null 2>&1 || break
done
lost_display=:$number
runtime=$HARNESS_DIR/runtime
mkdir -m 700 "$runtime"

failures=0
rows=0
# row SENTENCE PATTERN VAR=value...   PATTERN: an extended regular expression
# the one line must match besides what every row checks.
row() {
    local sentence=$1 pattern=$2 start elapsed status lines line
    shift 2
    rows=$((rows + 1))
    start=$(harness_now_ms)
    timeout 20 env -i PATH="$PATH" HOME="$HARNESS_DIR" LANG=C.UTF-8 "$@" "$program" \
        </dev/null >"$HARNESS_DIR/out" 2>"$HARNESS_DIR/err"
    status=$?
    elapsed=$(($(harness_now_ms) - start))
    lines=$(wc -l <"$HARNESS_DIR/err")
    line=$(head -n 1 "$HARNESS_DIR/err")
    local wrong=()
    ((status == 1)) || wrong+=("exit status $status, expected 1$( ((status > 128)) && echo " (signal $((status - 128)))")")
    ((lines == 1)) || wrong+=("$lines lines on standard error, expected 1")
    [[ $line == "gradomat: no display "* ]] || wrong+=("the line does not say there is no display")
    local name
    for name in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; do
        grep -q -- "$name" <<<"$line" || wrong+=("the line does not name $name")
    done
    grep -Eq -- "$pattern" <<<"$line" || wrong+=("the line does not match /$pattern/")
    grep -qi 'reinstall\|xcb-cursor\|platform plugin' "$HARNESS_DIR/err" && wrong+=("Qt's own advice is shown")
    ((elapsed <= limit_ms)) || wrong+=("took $elapsed ms, more than $limit_ms")
    if ((${#wrong[@]} == 0)); then
        echo "  ok   $sentence: $elapsed ms: $line"
    else
        echo "  FAIL $sentence: $(printf '%s; ' "${wrong[@]}")"
        sed 's/^/       /' "$HARNESS_DIR/err" | head -n 20
        failures=$((failures + 1))
    fi
}

row "no display at all" \
    "DISPLAY is not set, WAYLAND_DISPLAY is not set, QT_QPA_PLATFORM is not set"
row "an X display that nothing answers" \
    "DISPLAY=$lost_display does not answer" \
    DISPLAY="$lost_display"
row "a Wayland socket that nothing answers" \
    "WAYLAND_DISPLAY=gone does not answer" \
    WAYLAND_DISPLAY=gone XDG_RUNTIME_DIR="$runtime"
row "an X display and a Wayland socket, neither answering" \
    "DISPLAY=$lost_display does not answer, WAYLAND_DISPLAY=gone does not answer" \
    DISPLAY="$lost_display" WAYLAND_DISPLAY=gone XDG_RUNTIME_DIR="$runtime"
# A compositor that starts the program hands it a connected socket's number;
# one that names no open descriptor is no display either.
row "a compositor's socket handed over that is not open" \
    "WAYLAND_DISPLAY is not set, WAYLAND_SOCKET=99 does not answer" \
    WAYLAND_SOCKET=99
row "X11 chosen in QT_QPA_PLATFORM, and no X server" \
    "QT_QPA_PLATFORM=xcb" \
    QT_QPA_PLATFORM=xcb
row "Wayland chosen in QT_QPA_PLATFORM, and no compositor" \
    "QT_QPA_PLATFORM=wayland" \
    QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime"

# The offscreen platform needs no display: chosen by the user, it still wins
# and the window is shown.
rows=$((rows + 1))
harness_start_probed offscreen "$program" "$probe_dir" -- QT_QPA_PLATFORM=offscreen
platform=$(harness_reported offscreen platform)
if [[ $platform == offscreen ]]; then
    echo "  ok   offscreen chosen in QT_QPA_PLATFORM, no display: the window is shown"
else
    echo "  FAIL offscreen chosen in QT_QPA_PLATFORM, no display: the program ran on ${platform:-nothing}"
    failures=$((failures + 1))
fi
harness_stop offscreen

echo "$((rows - failures)) of $rows starts ended as expected"
((failures == 0))
