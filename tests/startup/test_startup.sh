#!/bin/bash
# Starts the built program itself, as a user's desktop starts it, on the
# display servers it meets: an X server alone, an X server beside a Wayland
# compositor (the usual Wayland desktop, XWayland reachable through DISPLAY),
# and a Wayland compositor alone. In each it checks which platform Qt runs
# on, the name the desktop matches the window to its menu entry by, the
# font, and on X11 where the window stands.
#
#   test_startup.sh PROGRAM DESKTOP_ENTRY PLUGIN_DIR
#
# What the program chose is reported from inside by a Qt plugin that Qt loads
# into it (startupprobe.cpp, found under PLUGIN_DIR); what the display server
# sees is read from outside: the X window's place and WM_CLASS with xwininfo
# and xprop, the Wayland requests with libwayland's own protocol log.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/harness.sh"

program=$1
desktop_entry=$2
plugin_dir=$3

# The desktop entry's file name without .desktop is the name the window must
# carry (its app id on Wayland), and its StartupWMClass the X11 class.
desktop_file_name=$(basename "$desktop_entry" .desktop)
startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
# The client area's top-left corner on the screen (app/windowdesign.h), and
# its size with the list of examples shown.
client_origin=98,123
client_size=171x85
font="Liberation Sans 8"

harness_begin
harness_require xwininfo x11-utils
harness_require xprop x11-utils
[[ -x $program ]] || harness_fail "no program at $program"
[[ -f $desktop_entry ]] || harness_fail "no desktop entry at $desktop_entry"
[[ -n $startup_wm_class ]] || harness_fail "$desktop_entry has no StartupWMClass"

failures=0
check() { # what actual expected
    if [[ $2 == "$3" ]]; then
        echo "  ok   $1: $2"
    else
        echo "  FAIL $1: $2, expected $3"
        failures=$((failures + 1))
    fi
}

# Starts the program with the probe and the given environment, and waits for
# its report. Sets report (the file) and program_name (for harness_stop).
start_probed_program() { # case -- VAR=value...
    local name=$1
    shift 2
    report=$HARNESS_DIR/$name.report
    program_name=$name
    harness_start_program "$name" -- "$@" \
        QT_PLUGIN_PATH="$plugin_dir" QT_QPA_GENERIC_PLUGINS=gradomatstartupprobe \
        GRADOMAT_STARTUP_REPORT="$report" WAYLAND_DEBUG=client "$program"
    harness_wait_for_file "$report" 30 "shown window" "$name"
}

reported() { # key
    sed -n "s/^$1=//p" "$report"
}

add_points() { # x,y x,y
    local a=(${1/,/ }) b=(${2/,/ })
    echo "$((a[0] + b[0])),$((a[1] + b[1]))"
}

# What every environment shares: the program's own names and font.
check_names_and_font() {
    check "desktop file name" "$(reported desktopFileName)" "$desktop_file_name"
    check "main window font" "$(reported windowFont)" "$font"
    check "application font" "$(reported applicationFont)" "$font"
    check "client area size" "$(reported clientAreaSize)" "$client_size"
}

# The window as the X server has it: mapped, where the client area must be,
# with the class the desktop entry names.
check_x11_window() {
    local window info x y size wm_class
    window=$(reported nativeWindow)
    info=$(DISPLAY=$HARNESS_DISPLAY xwininfo -id "$window" 2>&1)
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    size=$(sed -n 's/^ *Width: *//p' <<<"$info")x$(sed -n 's/^ *Height: *//p' <<<"$info")
    check "X window state" "$(sed -n 's/^ *Map State: *//p' <<<"$info")" IsViewable
    echo "  --   X window at $x,$y, $size; client area $(reported clientAreaInWindow) inside it"
    check "client area on the screen" "$(add_points "$x,$y" "$(reported clientAreaInWindow)")" \
        "$client_origin"
    wm_class=$(DISPLAY=$HARNESS_DISPLAY xprop -id "$window" WM_CLASS 2>&1)
    check "WM_CLASS" "${wm_class#*= }" "\"$startup_wm_class\", \"$startup_wm_class\""
    check "talks Wayland" "$(grep -c -E '^\[ *[0-9.]+\] ' "$HARNESS_DIR/$program_name.err")" 0
}

# The app id and title the program gave its toplevel, from the protocol log.
wayland_request() { # request
    sed -n -E "s/^\[ *[0-9.]+\] +-> xdg_toplevel@[0-9]+\.$1\(\"(.*)\"\)$/\1/p" \
        "$HARNESS_DIR/$program_name.err" | paste -sd ' '
}

echo "X11 alone (Xvfb, no Wayland):"
harness_start_xvfb
runtime=$HARNESS_DIR/runtime-x11
mkdir -m 700 "$runtime"
start_probed_program x11 -- DISPLAY="$HARNESS_DISPLAY" XDG_RUNTIME_DIR="$runtime" \
    XDG_SESSION_TYPE=x11
check "platform" "$(reported platform)" xcb
check_names_and_font
check_x11_window
harness_stop x11

echo "X11 beside Wayland (Xvfb and weston, a Wayland session):"
harness_start_weston
start_probed_program both -- DISPLAY="$HARNESS_DISPLAY" \
    WAYLAND_DISPLAY="$HARNESS_WAYLAND_DISPLAY" XDG_RUNTIME_DIR="$HARNESS_RUNTIME_DIR" \
    XDG_SESSION_TYPE=wayland
check "platform" "$(reported platform)" xcb
check_names_and_font
check_x11_window
harness_stop both

echo "Wayland alone (weston, no X server):"
start_probed_program wayland -- WAYLAND_DISPLAY="$HARNESS_WAYLAND_DISPLAY" \
    XDG_RUNTIME_DIR="$HARNESS_RUNTIME_DIR" XDG_SESSION_TYPE=wayland
check "platform" "$(reported platform)" wayland
check_names_and_font
check "app id" "$(wayland_request set_app_id)" "$desktop_file_name"
check "title" "$(wayland_request set_title)" Gradomat
echo "  --   window at $(reported windowPosition) as Qt has it (the compositor places it)"
harness_stop wayland

if ((failures > 0)); then
    echo "FAIL: $failures checks failed"
    exit 1
fi
echo "PASS"
