#!/usr/bin/env bash
# Runs a window test on a private X server with a window manager, which
# makes the test's windows active, for what the offscreen platform lacks:
# the X selection that the middle button pastes.
#
#   run_on_x11.sh TEST_PROGRAM [TEST FUNCTIONS...]
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../startup/harness.sh"

program=$1
shift
harness_begin
harness_start_xvfb
harness_require openbox openbox
harness_start_program openbox -- DISPLAY="$HARNESS_DISPLAY" openbox
harness_wait_for_window_manager 10 openbox
status=0
# No session bus: without one, Qt's D-Bus code on X11 would start a bus of
# its own (dbus-launch --autolaunch) that outlives the X server and the test.
env -u WAYLAND_DISPLAY DISPLAY="$HARNESS_DISPLAY" QT_QPA_PLATFORM=xcb \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    XDG_RUNTIME_DIR="$HARNESS_DIR" "$program" "$@" || status=$?
exit "$status"
