#!/bin/sh
# Starts or stops the headless compositor that the frame tests run against.
#   weston.sh start DIR   starts weston, with its X11 bridge, in DIR (its
#                         XDG_RUNTIME_DIR) and returns once it takes clients
#   weston.sh stop DIR    stops it and removes DIR
# Writes DIR/weston.pid, DIR/weston.log and DIR/display (the X display).
set -eu
action=$1
dir=$2
socket=gradomat-frame

stop() {
    if [ -f "$dir/weston.pid" ]; then
        pid=$(cat "$dir/weston.pid")
        kill "$pid" 2>/dev/null || true
        # Weston takes its X server down with it; give both a moment.
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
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

case $action in
start)
    command -v weston >/dev/null || { echo "weston is not installed (Debian package weston)" >&2; exit 1; }
    command -v Xwayland >/dev/null || { echo "Xwayland is not installed (Debian package xwayland)" >&2; exit 1; }
    stop
    x11_socket_folder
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
            exit 0
        fi
        kill -0 "$(cat "$dir/weston.pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "weston did not come up:" >&2
    cat "$dir/weston.log" >&2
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
