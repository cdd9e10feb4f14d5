#!/bin/sh
# Runs the frame tests once more as on a machine whose /tmp is empty (a
# container that has run nothing yet): in a mount namespace of their own,
# with a new, empty /tmp, against a weston of their own. There is no
# /tmp/.X11-unix then, and weston.sh must make it for XWayland's sockets.
#
#   private_tmp.sh DIR WAYLAND_PROGRAM XWAYLAND_PROGRAM
#
# The source and build trees may themselves lie under /tmp, as in a clone
# made there to try the project: the folders of /tmp that hold this script,
# DIR and the programs are bound back into the private /tmp, which holds
# nothing else.
#
# Needs root for the namespace and the mount; where unshare is not allowed,
# it says why and the test is skipped (exit status 77).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$1 wayland_program=$2 xwayland_program=$3

skip() {
    echo "SKIPPED: $*: the frame tests run only with this machine's /tmp" >&2
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "making a private /tmp needs root (unshare --mount)"
command -v unshare >/dev/null || skip "unshare is not installed (Debian package util-linux)"
# Nothing mounted in the namespace may reach the machine's own mounts: the
# namespace's mounts are made private. In a chroot (a fresh root of
# tools/test-in-debian.sh) "/" is no mount point and cannot be made private;
# there /tmp must be one, and it alone is made private.
propagation=private
if ! unshare --mount --propagation private true 2>/dev/null; then
    unshare --mount --propagation unchanged sh -c 'mount --make-private /tmp' 2>/dev/null ||
        skip "unshare --mount is not allowed here, or /tmp cannot be made private"
    propagation=unchanged
fi

exec unshare --mount --propagation "$propagation" -- sh -eu -c '
    here=$1 dir=$2 wayland_program=$3 xwayland_program=$4 propagation=$5
    [ "$propagation" = private ] || mount --make-private /tmp
    # The machine'"'"'s /tmp stays reachable through the working folder once
    # the private one covers it: "./name" is looked up there as long as
    # mount leaves the path as given.
    cd /tmp
    mount -t tmpfs -o mode=1777 tmpfs /tmp
    if [ -n "$(ls -A /tmp)" ]; then
        echo "the private /tmp is not empty" >&2
        exit 1
    fi
    for path in "$here" "$dir" "$wayland_program" "$xwayland_program"; do
        case $path in
        /tmp/?*)
            top=${path#/tmp/}
            top=${top%%/*}
            [ -e "/tmp/$top" ] && continue
            if [ -d "./$top" ]; then mkdir "/tmp/$top"; else : >"/tmp/$top"; fi
            mount --no-canonicalize --bind "./$top" "/tmp/$top"
            ;;
        esac
    done
    cd /
    # A temporary folder elsewhere in the hidden /tmp is gone: the private
    # /tmp serves instead.
    case ${TMPDIR:-} in
    /tmp/*) [ -d "$TMPDIR" ] || unset TMPDIR ;;
    esac
    "$here/weston.sh" start "$dir"
    status=0
    "$here/run.sh" "$dir" wayland "$wayland_program" || status=$?
    "$here/run.sh" "$dir" xcb "$xwayland_program" || status=$?
    "$here/weston.sh" stop "$dir"
    exit $status
' sh "$here" "$dir" "$wayland_program" "$xwayland_program" "$propagation"
