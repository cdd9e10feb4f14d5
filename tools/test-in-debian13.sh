#!/usr/bin/env bash
# Runs the whole test suite (./test.sh) inside a fresh Debian 13 root, made
# here from Debian's package archive, as a newcomer on Debian 13 would: the
# root holds the base system only, and ./test.sh installs everything else.
#
#   tools/test-in-debian13.sh [FOLDER]
#
# FOLDER (default build-debian13) receives the root; a root made by an
# earlier run is used again, so the second run skips the download of the base
# system. Needs root (or sudo) for mmdebstrap, which it installs when
# missing, the mounts and chroot; runs on Debian 12 or 13.
# GRADOMAT_FUZZ_SECONDS is passed on.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source=$PWD
folder=$(realpath -m "${1:-build-debian13}")
root=$folder/root
mirror=http://deb.debian.org/debian

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=GRADOMAT_FUZZ_SECONDS "$0" "$@"
fi

if ! command -v mmdebstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq mmdebstrap
fi

if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "== Making a Debian 13 root in $root"
    rm -rf "$root"
    mkdir -p "$folder"
    # "important" is what the Debian installer sets up as the base system.
    mmdebstrap --variant=important --components=main trixie "$root" "$mirror"
    # The root is thrown away after testing: dpkg may skip its syncs to disk,
    # which makes the set-up's installs several times faster.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/gradomat-unsafe-io"
fi

echo "== Copying the source into the root"
rm -rf "$root/src/gradomat"
mkdir -p "$root/src/gradomat"
# The files git knows, as they stand in the work tree, without any builds.
git ls-files -z --cached --others --exclude-standard \
    | (cd "$source" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) \
    | tar -xf - -C "$root/src/gradomat"
cp /etc/resolv.conf "$root/etc/resolv.conf"

echo "== The suite in Debian 13"
# The mounts live in a mount namespace of their own and vanish with it,
# whatever way the run ends.
unshare --mount --propagation private -- bash -euo pipefail -c '
    root=$1
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    # As a booted system has it (systemd-tmpfiles makes it at boot): the
    # folder of the X server sockets, which Xwayland does not make itself.
    mkdir -m 1777 "$root/tmp/.X11-unix"
    exec chroot "$root" /usr/bin/env -i \
        HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TERM="${TERM:-dumb}" CI="${CI:-}" \
        GRADOMAT_FUZZ_SECONDS="${GRADOMAT_FUZZ_SECONDS:-60}" \
        bash -c "cd /src/gradomat && ./test.sh"
' bash "$root"
