#!/bin/sh
# The run with an empty /tmp (private_tmp.sh) once more as from a clone and a
# build tree that lie under /tmp themselves, where many first try a project:
# the scripts and the two programs are copied into a folder under /tmp and
# run from there, with the compositor's folder beside them. The private /tmp
# must not hide them.
#
#   from_tmp.sh WAYLAND_PROGRAM XWAYLAND_PROGRAM
#
# Skipped (exit status 77) where private_tmp.sh is.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/gradomat-clone.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tests/desktop/wayland" "$work/build"
cp "$here/private_tmp.sh" "$here/weston.sh" "$here/run.sh" "$work/tests/desktop/wayland/"
cp "$1" "$2" "$work/build/"
status=0
"$work/tests/desktop/wayland/private_tmp.sh" "$work/build/weston-runtime" \
    "$work/build/$(basename "$1")" "$work/build/$(basename "$2")" || status=$?
exit $status
