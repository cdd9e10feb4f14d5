#!/bin/sh
# Runs a test program as a client of the compositor that weston.sh started
# in DIR: run.sh DIR wayland|xcb PROGRAM [ARGUMENTS...]
#
# A program that fails, or hangs past a minute and a half (a client of an
# X server that never answers waits for ever), is stopped, and the
# compositor's log follows its output: it says what became of XWayland.
set -eu
dir=$1
platform=$2
shift 2
if [ ! -S "$dir/gradomat-frame" ] || [ ! -f "$dir/display" ]; then
    echo "no compositor running in $dir" >&2
    exit 1
fi
export XDG_RUNTIME_DIR="$dir"
export WAYLAND_DISPLAY=gradomat-frame
DISPLAY=$(cat "$dir/display")
export DISPLAY
export QT_QPA_PLATFORM="$platform"
# No session bus: without one, Qt's D-Bus code, given XWayland's display,
# would start a bus of its own (dbus-launch --autolaunch) that outlives the
# compositor and the test.
export DBUS_SESSION_BUS_ADDRESS=disabled:
# The headless compositor has no seat, and Qt's Wayland text input reaches for
# one on every key event a test sends; the tests need no input method.
export QT_IM_MODULE=none
status=0
timeout --kill-after=5 90 "$@" || status=$?
if [ "$status" -ne 0 ]; then
    [ "$status" -ne 124 ] || echo "$1 did not end within 90 s on $platform (display $DISPLAY)" >&2
    echo "the compositor's log ($dir/weston.log):" >&2
    cat "$dir/weston.log" >&2 || true
fi
exit "$status"
