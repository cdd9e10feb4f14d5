# Shell functions that start display servers and the program headless, wait
# for them with time limits, and end everything they started. Source it from a
# bash test script:
#
#   source harness.sh
#   harness_begin                  # scratch folder, clean-up on any exit
#   harness_start_xvfb             # sets HARNESS_DISPLAY, e.g. :7
#   harness_start_weston           # sets HARNESS_WAYLAND_DISPLAY, HARNESS_RUNTIME_DIR
#   harness_start_weston --xwayland  # the same, and HARNESS_DISPLAY for its XWayland
#   harness_start_program NAME -- VAR=value... PROGRAM ARGS...
#   harness_start_probed NAME PROGRAM PROBE_DIR -- VAR=value...
#                                  # waits until its main window is shown
#   harness_reported NAME KEY      # what the probe reported, e.g. platform
#   harness_x11_window_place NAME  # "x,y WIDTHxHEIGHT IsViewable" from the X server
#   harness_wait_for_window_manager SECONDS [NAME]
#   harness_wait_for_file PATH SECONDS "what it waits for" [NAME]
#   harness_stop NAME              # SIGTERM, then SIGKILL after a while
#
# Every process is started in a session of its own and ended with its whole
# process group (a compositor starts helper clients of its own), by id. The
# X server picks a free display number itself and the compositor's socket
# lies in a private runtime folder, so tests may run side by side. A missing
# tool fails the test and names the Debian package to install; nothing is
# skipped. Programs are started with a clean environment: DISPLAY,
# WAYLAND_DISPLAY and the rest are exactly what the caller passes.

HARNESS_DIR=
HARNESS_DISPLAY=
HARNESS_WAYLAND_DISPLAY=
HARNESS_RUNTIME_DIR=
HARNESS_PROBED_PREFIX=()
declare -A HARNESS_PIDS=()
# The names in the order they were started, so that clean-up ends the
# programs before the servers they are clients of.
HARNESS_NAMES=()

harness_fail() { # message...
    echo "FAIL: $*" >&2
    exit 1
}

# Fails unless the command exists; names the Debian package that has it.
harness_require() { # command package
    command -v "$1" >/dev/null || harness_fail "$1 is missing: install the Debian package $2 (tools/setup.sh test does)"
}

harness_begin() {
    HARNESS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/gradomat-startup.XXXXXX") || harness_fail "no scratch folder"
    trap harness_cleanup EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# Ends every process still running, newest first, and removes the scratch folder.
harness_cleanup() {
    local i
    for ((i = ${#HARNESS_NAMES[@]} - 1; i >= 0; i--)); do
        harness_stop "${HARNESS_NAMES[i]}"
    done
    [[ -n $HARNESS_DIR ]] && rm -rf "$HARNESS_DIR"
    HARNESS_DIR=
}

# Starts a command in a session of its own, its output in
# $HARNESS_DIR/NAME.out and NAME.err. The session's id is its pid: in a
# script (no job control) a background process leads no group, so setsid
# makes it a session leader itself rather than starting another process.
harness_spawn() { # name command...
    local name=$1
    shift
    [[ -d $HARNESS_DIR ]] || harness_fail "harness_begin was not called"
    [[ -z ${HARNESS_PIDS[$name]:-} ]] || harness_fail "$name was started twice"
    setsid "$@" </dev/null >"$HARNESS_DIR/$name.out" 2>"$HARNESS_DIR/$name.err" &
    HARNESS_PIDS[$name]=$!
    HARNESS_NAMES+=("$name")
}

harness_pid() { # name
    echo "${HARNESS_PIDS[$1]:-}"
}

harness_running() { # name
    local pid=${HARNESS_PIDS[$1]:-}
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null
}

# SIGTERM to the process group, SIGKILL to what is left after 3 seconds.
# Returns the process's exit status (128 + signal when a signal ended it).
harness_stop() { # name
    local name=$1 pid=${HARNESS_PIDS[$1]:-} deadline status
    [[ -n $pid ]] || return 0
    kill -TERM -- "-$pid" 2>/dev/null
    deadline=$(($(harness_now_ms) + 3000))
    while kill -0 "$pid" 2>/dev/null && (($(harness_now_ms) < deadline)); do
        sleep 0.05
    done
    # Also the helpers it leaves behind in its group; until it is waited
    # for, its id names that group and no other.
    kill -KILL -- "-$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=$?
    unset "HARNESS_PIDS[$name]"
    return "$status"
}

# The wall clock in milliseconds, for time limits that hold however slowly
# a loaded machine runs each round of a waiting loop.
harness_now_ms() {
    local now=${EPOCHREALTIME/[.,]/}
    echo $((now / 1000))
}

# Waits until PATH exists and is not empty; fails after SECONDS, or at once
# when the process named by the optional fourth argument has ended.
harness_wait_for_file() { # path seconds what [name]
    local path=$1 seconds=$2 what=$3 name=${4:-} deadline
    deadline=$(($(harness_now_ms) + seconds * 1000))
    while (($(harness_now_ms) < deadline)); do
        [[ -s $path ]] && return 0
        if [[ -n $name ]] && ! harness_running "$name"; then
            harness_show_output "$name"
            harness_fail "$name ended before $what"
        fi
        sleep 0.05
    done
    [[ -s $path ]] && return 0
    [[ -n $name ]] && harness_show_output "$name"
    harness_fail "no $what within $seconds s"
}

harness_show_output() { # name
    local file
    for file in "$HARNESS_DIR/$1.out" "$HARNESS_DIR/$1.err"; do
        [[ -s $file ]] || continue
        echo "--- $(basename "$file") (last lines):" >&2
        grep -v -E '^\[[ 0-9.:]+\] ' "$file" | tail -n 30 >&2
    done
}

# Waits until a window manager runs on HARNESS_DISPLAY: it announces itself
# with _NET_SUPPORTING_WM_CHECK on the root window. Start it first, e.g.
#   harness_start_program openbox -- DISPLAY="$HARNESS_DISPLAY" openbox
harness_wait_for_window_manager() { # seconds [name]
    local deadline=$(($(harness_now_ms) + $1 * 1000))
    harness_require xprop x11-utils
    while (($(harness_now_ms) < deadline)); do
        DISPLAY=$HARNESS_DISPLAY timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            grep -q 'window id' && return 0
        if [[ -n ${2:-} ]] && ! harness_running "$2"; then
            harness_show_output "$2"
            harness_fail "$2 ended before it managed the display"
        fi
        sleep 0.05
    done
    [[ -n ${2:-} ]] && harness_show_output "$2"
    harness_fail "no window manager on $HARNESS_DISPLAY within $1 s"
}

# An X server without a window manager, 1024x768 at 96 dots per inch, on a
# display number it picks itself. Sets HARNESS_DISPLAY.
#
# It runs with -noreset: an X server resets itself whenever its last client
# leaves, and a client that connects during the reset is turned away. The
# tests' short-lived clients (xprop, xwininfo, polling) could be that last
# client just as the program connects, and Qt, finding no display, aborts.
# A desktop's X server never resets under a running session.
harness_start_xvfb() {
    harness_require Xvfb xvfb
    local number=$HARNESS_DIR/xvfb.display
    # The display number arrives on file descriptor 3 once the server listens.
    harness_spawn xvfb Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -dpi 96 -nolisten tcp \
        3>"$number"
    harness_wait_for_file "$number" 10 "X server" xvfb
    HARNESS_DISPLAY=:$(<"$number")
}

# A headless Wayland compositor with its socket in a private runtime folder
# (mode 0700, as Wayland clients demand). Sets HARNESS_WAYLAND_DISPLAY and
# HARNESS_RUNTIME_DIR; a program started later must get both. Extra
# arguments go to weston; with --xwayland weston also runs an X server of its
# own, as Wayland desktops do, and HARNESS_DISPLAY names it.
harness_start_weston() { # [weston options...]
    harness_require weston weston
    [[ -d $HARNESS_DIR ]] || harness_fail "harness_begin was not called"
    local option xwayland=no
    for option in "$@"; do
        [[ $option == --xwayland ]] && xwayland=yes
    done
    if [[ $xwayland == yes ]]; then
        harness_require Xwayland xwayland
        # weston puts XWayland's sockets in /tmp/.X11-unix and does not make
        # that folder, which a booted system makes at start and a bare
        # container lacks: make it as the system does, sticky and open to all.
        [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null ||
            [[ -d /tmp/.X11-unix ]] || harness_fail "cannot make /tmp/.X11-unix for XWayland's sockets"
    fi
    HARNESS_RUNTIME_DIR=$HARNESS_DIR/runtime
    mkdir -p -m 700 "$HARNESS_RUNTIME_DIR"
    HARNESS_WAYLAND_DISPLAY=wayland-gradomat
    # An XWayland start that never answers is reported and made once more,
    # up to three times: the tests are of the program, not of XWayland.
    local attempt
    for attempt in 1 2 3; do
        harness_spawn weston env -i PATH="$PATH" HOME="$HARNESS_DIR" \
            XDG_RUNTIME_DIR="$HARNESS_RUNTIME_DIR" \
            weston --backend=headless-backend.so --width=1024 --height=768 \
            --socket="$HARNESS_WAYLAND_DISPLAY" --idle-time=0 "$@"
        harness_wait_for_weston "$xwayland"
        [[ $xwayland == no ]] && return 0
        harness_x11_bridge_answers && return 0
        echo "weston's X11 bridge on $HARNESS_DISPLAY did not answer (attempt $attempt of 3):" >&2
        harness_show_output weston
        harness_stop weston
    done
    harness_fail "weston's X11 bridge did not answer in three starts"
}

# Waits until weston's Wayland socket is there and, with XWAYLAND yes, until
# it names its X display in its log. A client that connects as soon as the
# socket is there waits for weston's answer.
harness_wait_for_weston() { # xwayland
    local deadline=$(($(harness_now_ms) + 10000))
    while (($(harness_now_ms) < deadline)); do
        if [[ -S $HARNESS_RUNTIME_DIR/$HARNESS_WAYLAND_DISPLAY ]]; then
            [[ $1 == no ]] && return 0
            HARNESS_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\)$/\1/p' \
                "$HARNESS_DIR/weston.err")
            [[ -n $HARNESS_DISPLAY ]] && return 0
        fi
        harness_running weston || break
        sleep 0.05
    done
    harness_show_output weston
    harness_fail "weston did not open its sockets within 10 s"
}

# weston starts XWayland when the first X client knocks. The first knock is
# made here: the display is handed on once XWayland answers with weston's
# window manager on it, which then holds XWayland up for the tests. An
# XWayland that never answers would otherwise leave the program waiting in
# its connection. Returns 1 when no answer came within 15 s.
harness_x11_bridge_answers() {
    local deadline=$(($(harness_now_ms) + 15000))
    harness_require xprop x11-utils
    while (($(harness_now_ms) < deadline)); do
        DISPLAY=$HARNESS_DISPLAY timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            grep -q 'window id' && return 0
        harness_running weston || return 1
        sleep 0.1
    done
    return 1
}

# Starts a program with exactly the environment given, e.g.
#   harness_start_program gradomat -- DISPLAY=:7 XDG_RUNTIME_DIR=... build/app/gradomat
# PATH, HOME (the scratch folder) and LANG=C.UTF-8 come first; the caller may give others.
harness_start_program() { # name -- VAR=value... program args...
    local name=$1
    [[ $2 == -- ]] || harness_fail "harness_start_program: -- expected after the name"
    shift 2
    harness_spawn "$name" env -i PATH="$PATH" HOME="$HARNESS_DIR" LANG=C.UTF-8 "$@"
}

# Starts a program with the start-up probe (startupprobe.cpp, a Qt plugin
# under PROBE_DIR/generic) loaded into it, and waits up to 30 s for the probe
# to report its shown main window in $HARNESS_DIR/NAME.report, which it
# writes on file descriptor 3: the program itself may create no file. The
# program's standard error carries libwayland's protocol log
# (WAYLAND_DEBUG=client). Set HARNESS_PROBED_PREFIX to a command (an array)
# to start the program through it, e.g. (strace -f -o FILE).
harness_start_probed() { # name program probe_dir -- VAR=value...
    local name=$1 program=$2 probe_dir=$3
    [[ $4 == -- ]] || harness_fail "harness_start_probed: -- expected after the probe folder"
    shift 4
    [[ -x $program ]] || harness_fail "no program at $program"
    [[ -f $probe_dir/generic/libgradomatstartupprobe.so ]] ||
        harness_fail "no start-up probe under $probe_dir/generic"
    harness_start_program "$name" -- "$@" \
        QT_PLUGIN_PATH="$probe_dir" QT_QPA_GENERIC_PLUGINS=gradomatstartupprobe \
        GRADOMAT_STARTUP_REPORT_FD=3 WAYLAND_DEBUG=client "${HARNESS_PROBED_PREFIX[@]}" "$program" \
        3>"$HARNESS_DIR/$name.report"
    harness_wait_for_line "$HARNESS_DIR/$name.report" "end=" 30 "shown main window" "$name"
}

# Waits until the file has the line LINE, as harness_wait_for_file waits.
harness_wait_for_line() { # path line seconds what [name]
    local path=$1 line=$2 seconds=$3 what=$4 name=${5:-} deadline
    deadline=$(($(harness_now_ms) + seconds * 1000))
    while (($(harness_now_ms) < deadline)); do
        grep -qxF -- "$line" "$path" 2>/dev/null && return 0
        if [[ -n $name ]] && ! harness_running "$name"; then
            harness_show_output "$name"
            harness_fail "$name ended before $what"
        fi
        sleep 0.05
    done
    grep -qxF -- "$line" "$path" 2>/dev/null && return 0
    [[ -n $name ]] && harness_show_output "$name"
    harness_fail "no $what within $seconds s"
}

harness_reported() { # name key
    sed -n "s/^$2=//p" "$HARNESS_DIR/$1.report"
}

# Where the X server has the program's main window: the top-left corner of
# the window without the window manager's frame, on the screen, its size and
# its map state, e.g. "98,105 171x103 IsViewable". Empty when the program has
# no X window.
harness_x11_window_place() { # name
    local window info
    window=$(harness_reported "$1" nativeWindow)
    [[ $(harness_reported "$1" platform) == xcb && -n $window ]] || return 0
    info=$(DISPLAY=$HARNESS_DISPLAY xwininfo -id "$window") || return 0
    awk -F': *' '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } /Map State/ { state = $2 }
        END { printf "%s,%s %sx%s %s\n", x, y, w, h, state }' <<<"$info"
}

# One check of a run: says whether a value is the one expected, and counts
# the checks that failed in $harness_failures, which a test reports at its
# end.
harness_failures=0
harness_check() { # what actual expected
    if [[ $2 == "$3" ]]; then
        echo "  ok   $1: $2"
    else
        echo "  FAIL $1: $2, expected $3"
        harness_failures=$((harness_failures + 1))
    fi
}
