#!/bin/bash
# Runs Gradomat on a virtual screen under the openbox window manager, drives
# it from outside with xdotool as a user would, and saves pictures of the
# main window (its frame included) into docs/:
#   main-window-start.png        as it opens
#   main-window-water-boils.png  after choosing "Water Boils" in the list
#   main-window-scientific.png   Scientific view after typing 37 and Enter
#                                in the Celsius field
#   main-window-no-examples.png  the same with the examples hidden
#   about-window.png             the About window over the main window
#   main-window-long-result.png  Standard view after typing 100 and Enter in
#                                the Fahrenheit field: 37.7777777777778 in
#                                the Celsius field, longer than the field
# Then it ends the program with File > Exit and checks that it is gone, and
# starts it once more on a screen scaled by 2 (QT_SCALE_FACTOR=2):
#   main-window-2x.png           "Water Boils" chosen, at twice the size, with
#                                the pictures drawn for that scale
#
# Usage: tools/screenshots.sh [build directory]   (default: build)
# Needs the packages of tools/packages/screenshots.txt (tools/setup.sh screenshots).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [ -z "${GRADOMAT_ON_VIRTUAL_SCREEN:-}" ]; then
    export GRADOMAT_ON_VIRTUAL_SCREEN=1
    # Other virtual screens may start at the same moment on a shared
    # machine; start the search for a free display number at a random one
    # and try again if the screen is lost under us.
    for attempt in 1 2 3; do
        if xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1024x768x24 -dpi 96" \
            "$0" "$build"; then
            exit 0
        fi
        echo "Attempt $attempt failed." >&2
    done
    exit 1
fi

docs=$root/docs
program=$build/app/gradomat
[ -x "$program" ] || { echo "No program at $program; build it first." >&2; exit 1; }

openbox >/dev/null 2>&1 &
wm=$!
app=
# Whatever way the script ends, nothing it started stays behind.
trap 'kill $wm ${app:+$app} 2>/dev/null || true' EXIT
# openbox announces itself on the root window once it manages windows. xprop
# succeeds on an absent property too, and says so in its output.
wm_ready=
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        wm_ready=yes
        break
    fi
    sleep 0.1
done
[ -n "$wm_ready" ] || { echo "openbox did not start." >&2; exit 1; }

# Starts the program with the environment given and waits for its window.
start_program() { # [NAME=VALUE...]
    # Pin the locale so the pictures do not depend on the machine's.
    env LC_ALL=C.UTF-8 "$@" "$program" 2>>"${TMPDIR:-/tmp}/gradomat-screenshots.log" &
    app=$!
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Gradomat$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "The main window did not appear." >&2; exit 1; }
    # Keys go through the X server as if typed, to the active window.
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
}

# Ends the program with File > Exit and checks that it is gone.
exit_program() {
    xdotool key alt+f; settle
    xdotool key x
    for _ in $(seq 30); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "File > Exit did not end the program" >&2
        exit 1
    fi
    app=
    echo "File > Exit ended the program."
}

settle() { sleep 0.7; }

start_program

# Saves the window with its frame, as openbox draws it.
shoot() {
    settle
    local x y w h left right top bottom
    eval "$(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ {print "x=" $4}
        /Absolute upper-left Y/ {print "y=" $4}
        /Width:/ {print "w=" $2}
        /Height:/ {print "h=" $2}')"
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')
    import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
        +repage "$docs/$1"
    echo "$1: window at $x,$y size ${w}x$h, frame extents $left,$right,$top,$bottom"
}

shoot main-window-start.png

# The focus starts in the Celsius field; Tab twice reaches the list, and
# each Down moves its selection one entry on, from none to entry 7.
xdotool key Tab Tab
for _ in $(seq 8); do xdotool key Down; done
shoot main-window-water-boils.png

# Options > Scientific, back to the Celsius field, 37 and Enter.
xdotool key alt+o; settle
xdotool key s; settle
xdotool key Tab
xdotool type 37
xdotool key Return
shoot main-window-scientific.png

xdotool key alt+o; settle
xdotool key h
shoot main-window-no-examples.png

# The About command on the menu bar opens the About window at its own place,
# below and left of the main window; the picture takes in both.
xdotool key alt+o; settle
xdotool key w; settle
xdotool key alt+a
about=
for _ in $(seq 50); do
    about=$(xdotool search --onlyvisible --name '^About$' 2>/dev/null | head -n 1) || true
    [ -n "$about" ] && break
    sleep 0.1
done
[ -n "$about" ] || { echo "The About window did not appear." >&2; exit 1; }
settle
import -window root -crop 300x360+40+70 +repage "$docs/about-window.png"
echo "about-window.png: $(xwininfo -id "$about" | awk '/Absolute upper-left/ {printf "%s ", $4} /Width:|Height:/ {printf "%s ", $2}')"
# Its close box, as the desktop's close command.
xdotool key alt+F4
settle

# Options > Standard, then from the Celsius field on to the Fahrenheit field,
# whose whole text is replaced by 100, and Enter.
xdotool key alt+o; settle
xdotool key t; settle
xdotool key Tab ctrl+a
xdotool type 100
xdotool key Return
shoot main-window-long-result.png

exit_program

# On a screen scaled by 2, with "Water Boils" chosen as above.
start_program QT_SCALE_FACTOR=2
xdotool key Tab Tab
for _ in $(seq 8); do xdotool key Down; done
shoot main-window-2x.png
exit_program
