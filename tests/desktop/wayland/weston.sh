#!/bin/sh
# Starts or stops the headless compositor that the frame tests run against.
#   weston.sh start DIR   starts weston, with its X11 bridge, in DIR (its
#                         XDG_RUNTIME_DIR) and returns once both take clients
#   weston.sh stop DIR    stops it and removes DIR
# Writes DIR/weston.pid, DIR/weston.log and DIR/display (the X display).
set -eu
action=$1
dir=$2
socket=gradomat-frame

stop() {
    if [ -f "$dir/weston.pid" ]; then
        pid=$(cat "$dir/weston.pid")
        # Weston leads a process group of its own (setsid), which holds its
        # X server and helpers too. Weston is asked to end, and takes them
        # down with it; what is left of the group then is killed, since a
        # child of weston inherits its blocked SIGTERM and may not hear a
        # polite request.
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "-$pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}

# Weston puts XWayland's sockets in /tmp/.X11-unix and does not make that
# folder; a booted system makes it at start, a bare container has none. Make
# it as the system does, sticky and open to all (another user's X server may
# need it later).
x11_socket_folder() {
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ] || {
        echo "cannot make /tmp/.X11-unix, the folder of XWayland's sockets" >&2
        exit 1
    }
}

# Starts weston once; returns 0 once it takes Wayland clients and its X11
# bridge answers, 1 if it does not come up within ten seconds, 2 if it came
# up but its bridge did not answer within fifteen more.
start_once() {
    mkdir -p "$dir"
    chmod 0700 "$dir"
    XDG_RUNTIME_DIR=$dir setsid weston --backend=headless-backend.so --use-pixman \
        --socket=$socket --xwayland --idle-time=0 --width=1024 --height=768 \
        >"$dir/weston.log" 2>&1 </dev/null &
    echo $! >"$dir/weston.pid"
    for _ in $(seq 100); do
        display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$dir/weston.log")
        if [ -S "$dir/$socket" ] && [ -n "$display" ]; then
            echo "$display" >"$dir/display"
            bridge_answers "$display" && return 0
            return 2
        fi
        kill -0 "$(cat "$dir/weston.pid")" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}

# Weston starts XWayland when the first X client knocks. The first knock is
# made here, and the display is handed on only once XWayland answers with
# weston's window manager running on it (the manager marks the root window
# with _NET_SUPPORTING_WM_CHECK). XWayland then stays up for the tests, held
# by the manager's own connection. An XWayland that never answers would
# otherwise leave the first test program waiting in its connection for ever.
bridge_answers() {
    command -v xprop >/dev/null || { echo "xprop is not installed (Debian package x11-utils)" >&2; exit 1; }
    deadline=$(($(date +%s) + 15))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        if DISPLAY=$1 timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            grep -q 'window id'; then
            return 0
        fi
        sleep 0.25
    done
    return 1
}

case $action in
start)
    command -v weston >/dev/null || { echo "weston is not installed (Debian package weston)" >&2; exit 1; }
    command -v Xwayland >/dev/null || { echo "Xwayland is not installed (Debian package xwayland)" >&2; exit 1; }
    x11_socket_folder
    # A start whose bridge stays silent is reported with its log and made
    # once more, up to three times: the tests are of the program, not of
    # XWayland's start.
    for attempt in 1 2 3; do
        stop
        status=0
        start_once || status=$?
        [ "$status" -eq 0 ] && exit 0
        if [ "$status" -eq 1 ]; then
            echo "weston did not come up (attempt $attempt of 3):" >&2
        else
            echo "weston's X11 bridge on $(cat "$dir/display") did not answer (attempt $attempt of 3):" >&2
        fi
        cat "$dir/weston.log" >&2
    done
    stop
    exit 1
    ;;
stop)
    stop
    ;;
*)
    echo "usage: weston.sh start|stop DIR" >&2
    exit 2
    ;;
esac
