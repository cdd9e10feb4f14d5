#!/bin/bash
# Starts the built program itself, as a user's desktop starts it, on the
# display servers it meets: an X server alone (also with Qt's scaling off and
# a font resolution of 144), an X server beside a Wayland
# compositor (a Wayland session with an X server reachable through DISPLAY),
# a Wayland compositor alone, the same compositor starting the program with
# its socket handed over, and a compositor with its own XWayland. In each
# it checks which platform Qt runs on, the name the desktop matches the
# window to its menu entry by, the font, and on X11 where the window stands.
#
#   test_startup.sh PROGRAM DESKTOP_ENTRY PROBE_DIR
#
# What the program chose is reported from inside by a Qt plugin that Qt loads
# into it (startupprobe.cpp, under PROBE_DIR/generic); what the display server
# sees is read from outside: the X window's place and WM_CLASS with xwininfo
# and xprop, the Wayland requests with libwayland's own protocol log
# (WAYLAND_DEBUG=client). That log's line format differs between libwayland
# versions (the time in milliseconds or as a wall clock, a queue name, @ or #
# before an object's number), so only the request itself is read, wherever it
# stands on its line, and every count of requests is checked against a run
# that must have sent some.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/harness.sh"

program=$1
desktop_entry=$2
probe_dir=$3

# The desktop entry's file name without .desktop is the name the window must
# carry (its app id on Wayland), and its StartupWMClass the X11 class.
desktop_file_name=$(basename "$desktop_entry" .desktop)
startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
# The client area's top-left corner on the screen (app/windowdesign.h), and
# its size with the list of examples shown.
client_origin=98,123
client_size=171x85
font="Liberation Sans 8"
# The sizes of the icon theme's icons (packaging/CMakeLists.txt).
icon_theme_sizes="32x32 64x64 128x128 256x256"

harness_begin
harness_require xwininfo x11-utils
harness_require xprop x11-utils
[[ -f $desktop_entry ]] || harness_fail "no desktop entry at $desktop_entry"
[[ -n $startup_wm_class ]] || harness_fail "$desktop_entry has no StartupWMClass"


add_points() { # x,y x,y
    local a=(${1/,/ }) b=(${2/,/ })
    echo "$((a[0] + b[0])),$((a[1] + b[1]))"
}

# What every environment shares: the program's own names and font.
check_names_and_font() { # name
    harness_check "desktop file name" "$(harness_reported "$1" desktopFileName)" "$desktop_file_name"
    harness_check "main window font" "$(harness_reported "$1" windowFont)" "$font"
    harness_check "application font" "$(harness_reported "$1" applicationFont)" "$font"
    harness_check "client area size" "$(harness_reported "$1" clientAreaSize)" "$client_size"
}

# The window as the X server has it: mapped, where the client area must be,
# with the class the desktop entry names; and no word of Wayland.
check_x11_window() { # name [placed-by-compositor]
    local place corner inside wm_class
    harness_check "Wayland requests" "$(wayland_requests "$1" | wc -l)" 0
    place=$(harness_x11_window_place "$1")
    if [[ -z $place ]]; then
        harness_check "X window" none "a mapped window"
        return
    fi
    corner=${place%% *}
    inside=$(harness_reported "$1" clientAreaInWindow)
    echo "  --   X window: $place; the client area starts at $inside in it"
    harness_check "X window state" "${place##* }" IsViewable
    if [[ ${2:-} == placed-by-compositor ]]; then
        echo "  --   client area at $(add_points "$corner" "$inside"), where the compositor put it"
    else
        harness_check "client area on the screen" "$(add_points "$corner" "$inside")" "$client_origin"
    fi
    wm_class=$(DISPLAY=$HARNESS_DISPLAY xprop -id "$(harness_reported "$1" nativeWindow)" WM_CLASS)
    harness_check "WM_CLASS" "${wm_class#*= }" "\"$startup_wm_class\", \"$startup_wm_class\""
    # The icon in every size of the icon theme, for task bars and window
    # switchers on scaled screens; xprop writes each as "Icon (W x H):", and
    # reads all of the property (348 184 bytes) only when told to.
    icon_sizes=$(DISPLAY=$HARNESS_DISPLAY xprop -len 1048576 -id "$(harness_reported "$1" nativeWindow)" _NET_WM_ICON |
        sed -n -E 's/.*Icon \(([0-9]+) x ([0-9]+)\):.*/\1x\2/p' | sort -n | paste -sd ' ')
    harness_check "window icon sizes" "$icon_sizes" "$icon_theme_sizes"
}

# The requests the program sent, one a line as "interface.request(arguments)",
# from its protocol log: libwayland writes each as "-> interface@id.request(...)"
# (1.21 to 1.26, "#" for "@" in some), after a time stamp and a queue name
# whose forms vary.
wayland_requests() { # name
    sed -n -E 's/^(.*[] }])?-> ?([A-Za-z_][A-Za-z0-9_]*)[@#][0-9]+\.([A-Za-z_][A-Za-z0-9_]*)\((.*)\)[[:space:]]*$/\2.\3(\4)/p' \
        "$HARNESS_DIR/$1.err"
}

# The text the program gave with a request of its toplevel, from the protocol log.
wayland_request() { # name request
    wayland_requests "$1" | sed -n -E "s/^xdg_toplevel\.$2\(\"(.*)\"\)$/\1/p" | paste -sd ' '
}

# The reading of the log, against one line of each format libwayland has
# written: if it missed a format, the checks of "no Wayland requests" above
# would pass whatever the program sent.
check_log_reading() {
    local line format seen=0 total=0
    while IFS='|' read -r format line; do
        total=$((total + 1))
        printf '%s\n' "$line" >"$HARNESS_DIR/format.err"
        if [[ $(wayland_request format set_app_id) == org.example.Gradomat ]]; then
            seen=$((seen + 1))
        else
            echo "  FAIL log reading: libwayland $format: $line"
        fi
    done <<'LINES'
1.21|[2851744.291]  -> xdg_toplevel@23.set_app_id("org.example.Gradomat")
1.22|[2851744.291] {Default Queue}  -> xdg_toplevel@23.set_app_id("org.example.Gradomat")
1.23|[2851744.291] {Default Queue}  -> xdg_toplevel#23.set_app_id("org.example.Gradomat")
1.26|[00:54:04.665927] {Default Queue}  -> xdg_toplevel#23.set_app_id("org.example.Gradomat")
1.26|[00:54:04.665927]  -> xdg_toplevel#23.set_app_id("org.example.Gradomat")
LINES
    harness_check "log formats read" "$seen of $total" "$total of $total"
}

check_log_reading

echo "X11 alone (Xvfb, no Wayland):"
harness_start_xvfb
runtime=$HARNESS_DIR/runtime-x11
mkdir -m 700 "$runtime"
harness_start_probed x11 "$program" "$probe_dir" -- DISPLAY="$HARNESS_DISPLAY" \
    XDG_RUNTIME_DIR="$runtime" XDG_SESSION_TYPE=x11
harness_check "platform" "$(harness_reported x11 platform)" xcb
check_names_and_font x11
check_x11_window x11
harness_check "font resolution" "$(harness_reported x11 fontDpi)" 96

# With Qt's scaling turned off, a font resolution of 144 would grow the fonts
# alone and not the window's fixed boxes: the program holds it at 96 before
# Qt reads it, so the window is the one of the run above, pixel for pixel.
echo "X11 with Qt's scaling off and the fonts set to 144 dpi (Xvfb):"
harness_start_probed unscaled "$program" "$probe_dir" -- DISPLAY="$HARNESS_DISPLAY" \
    XDG_RUNTIME_DIR="$runtime" XDG_SESSION_TYPE=x11 QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144
harness_check "font resolution" "$(harness_reported unscaled fontDpi)" 96
harness_check "window font in pixels" "$(harness_reported unscaled windowFontPixels)" \
    "$(harness_reported x11 windowFontPixels)"
harness_check "window size" "$(harness_reported unscaled windowSize)" "$(harness_reported x11 windowSize)"
check_names_and_font unscaled
harness_stop unscaled
harness_stop x11

echo "X11 beside Wayland (Xvfb and weston, a Wayland session):"
harness_start_weston
harness_start_probed both "$program" "$probe_dir" -- DISPLAY="$HARNESS_DISPLAY" \
    WAYLAND_DISPLAY="$HARNESS_WAYLAND_DISPLAY" XDG_RUNTIME_DIR="$HARNESS_RUNTIME_DIR" \
    XDG_SESSION_TYPE=wayland
harness_check "platform" "$(harness_reported both platform)" xcb
check_names_and_font both
check_x11_window both
harness_stop both

echo "Wayland alone (weston, no X server):"
harness_stop xvfb
harness_start_probed wayland "$program" "$probe_dir" -- \
    WAYLAND_DISPLAY="$HARNESS_WAYLAND_DISPLAY" XDG_RUNTIME_DIR="$HARNESS_RUNTIME_DIR" \
    XDG_SESSION_TYPE=wayland
harness_check "platform" "$(harness_reported wayland platform)" wayland
check_names_and_font wayland
harness_check "app id" "$(wayland_request wayland set_app_id)" "$desktop_file_name"
harness_check "title" "$(wayland_request wayland set_title)" Gradomat
# The same reading that finds no request in the X11 runs finds this run's.
requests=$(wayland_requests wayland | wc -l)
if ((requests >= 10)); then
    echo "  ok   Wayland requests read from the log: $requests"
else
    harness_check "Wayland requests read from the log" "$requests" "10 or more"
fi
echo "  --   window at $(harness_reported wayland windowPosition) as Qt has it (the compositor places it)"
harness_stop wayland

# A compositor that starts a program itself connects it first and hands it
# the socket, its number in WAYLAND_SOCKET, with no WAYLAND_DISPLAY to find
# it by. Stood in for by perl (perl-base, on every Debian system): it
# connects to weston's socket, keeps the socket open across exec, and starts
# the program.
echo "Wayland, started by the compositor with its socket handed over (weston, no X server):"
handed=$HARNESS_DIR/started-by-compositor
cat >"$handed" <<HANDED
#!/usr/bin/perl
use IO::Socket::UNIX;
use Fcntl;
my \$socket = IO::Socket::UNIX->new(Peer => '$HARNESS_RUNTIME_DIR/$HARNESS_WAYLAND_DISPLAY')
    or die "no compositor: \$!";
fcntl(\$socket, F_SETFD, 0) or die "\$!";
\$ENV{WAYLAND_SOCKET} = fileno(\$socket);
exec('$program') or die "\$!";
HANDED
chmod +x "$handed"
harness_start_probed handed "$handed" "$probe_dir" -- XDG_RUNTIME_DIR="$HARNESS_RUNTIME_DIR"
harness_check "platform" "$(harness_reported handed platform)" wayland
harness_check "app id" "$(wayland_request handed set_app_id)" "$desktop_file_name"
harness_stop handed

# The usual Wayland desktop: the compositor runs XWayland and manages its
# windows, so it frames the window and chooses its place, as a window
# manager on X11 may.
echo "X11 through the compositor's XWayland (weston --xwayland, a Wayland session):"
harness_stop weston
harness_start_weston --xwayland
harness_start_probed xwayland "$program" "$probe_dir" -- DISPLAY="$HARNESS_DISPLAY" \
    WAYLAND_DISPLAY="$HARNESS_WAYLAND_DISPLAY" XDG_RUNTIME_DIR="$HARNESS_RUNTIME_DIR" \
    XDG_SESSION_TYPE=wayland
harness_check "platform" "$(harness_reported xwayland platform)" xcb
check_names_and_font xwayland
check_x11_window xwayland placed-by-compositor
harness_stop xwayland

if ((harness_failures > 0)); then
    echo "FAIL: $harness_failures checks failed"
    exit 1
fi
echo "PASS"
