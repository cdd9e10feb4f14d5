#!/usr/bin/env bash
# Runs the whole test suite (./test.sh) inside a fresh root of a Debian
# release, as a newcomer on that release would: the root holds the base
# system only, /tmp is empty, and nothing runs in it before ./test.sh, which
# installs everything else itself.
#
#   tools/test-in-debian.sh [--reuse] [--desktop] 12|13|testing|unstable [FOLDER] [-- COMMAND...]
#
# FOLDER (default build-debian12, build-debian13, ...) receives the root, in
# FOLDER/root; it is made anew on every run. With --reuse a root made by an
# earlier run is used again (its installed packages too), which saves the
# download when trying something twice. COMMAND (default ./test.sh) runs in
# the copied source folder inside the root. With --desktop the root is a
# desktop user's machine: the Qt styles and theme plugins of
# tools/packages/desktop-styles.txt are installed before COMMAND runs.
#
# The package archive is the one this machine's apt sources use for its own
# Debian release, so a local mirror or proxy serves the root too. Needs root
# (or sudo) for mmdebstrap, which it installs when missing, the mounts and
# chroot. GRADOMAT_FUZZ_SECONDS is passed on.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source=$PWD

usage() {
    echo "usage: $0 [--reuse] [--desktop] 12|13|testing|unstable [FOLDER] [-- COMMAND...]" >&2
    exit 2
}

reuse=no
desktop=no
while [[ ${1:-} == --reuse || ${1:-} == --desktop ]]; do
    [[ $1 == --reuse ]] && reuse=yes
    [[ $1 == --desktop ]] && desktop=yes
    shift
done
release=${1:-}
case $release in
12 | bookworm) release=12 suite=bookworm ;;
13 | trixie) release=13 suite=trixie ;;
testing | unstable) suite=$release ;;
*) usage ;;
esac
shift
folder=
if [[ $# -gt 0 && $1 != -- ]]; then
    folder=$1
    shift
fi
command=(./test.sh)
if [[ $# -gt 0 ]]; then
    [[ $1 == -- && $# -gt 1 ]] || usage
    shift
    command=("$@")
fi
folder=$(realpath -m "${folder:-build-debian$release}")
root=$folder/root

if [ "$(id -u)" -ne 0 ]; then
    args=()
    [[ $reuse == yes ]] && args+=(--reuse)
    [[ $desktop == yes ]] && args+=(--desktop)
    exec sudo --preserve-env=GRADOMAT_FUZZ_SECONDS "$0" "${args[@]}" "$release" "$folder" -- "${command[@]}"
fi

command -v mmdebstrap >/dev/null || tools/setup.sh roots
shown="${command[*]}"
if [[ $desktop == yes ]]; then
    shown="tools/setup.sh desktop-styles, then $shown,"
    command=(bash -c 'began=$SECONDS
        tools/setup.sh desktop-styles
        echo "== time: installing the desktop styles: $((SECONDS - began)) s"
        exec "$@"' bash "${command[@]}")
fi

# The Debian archive of this machine's apt sources: the site that serves
# this machine's own release (not its security or update suites, nor another
# vendor's archive).
archive_from_apt_sources() {
    local own
    own=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
    apt-get indextargets --no-release-info --format '$(SITE) $(RELEASE) $(COMPONENT)' 2>/dev/null |
        awk -v own="$own" '
            $3 != "main" { next }
            $2 == own && !mine { mine = $1 }
            $2 ~ /^(bookworm|trixie|forky|sid|stable|testing|unstable)$/ && !any { any = $1 }
            END { if (mine) print mine; else if (any) print any }'
}

if [[ $reuse == no || ! -x $root/usr/bin/apt-get ]]; then
    archive=$(archive_from_apt_sources)
    if [[ -z $archive ]]; then
        echo "test-in-debian: found no Debian archive in this machine's apt sources" \
            "(/etc/apt/sources.list, /etc/apt/sources.list.d/)" >&2
        exit 1
    fi
    options=()
    if [[ $suite == testing || $suite == unstable ]]; then
        # A dated copy of the archive serves a testing or unstable Release
        # file past its Valid-Until date; the root's apt accepts it (this
        # setting stays in the root, in /etc/apt/apt.conf.d/99mmdebstrap).
        options+=(--aptopt='Acquire::Check-Valid-Until "false"')
    fi
    echo "== Making a Debian $suite root in $root from $archive"
    began=$SECONDS
    rm -rf "$root"
    mkdir -p "$folder"
    # "important" is what the Debian installer sets up as the base system.
    mmdebstrap --variant=important --components=main "${options[@]}" \
        "$suite" "$root" "$archive"
    # The root is thrown away after testing: dpkg may skip its syncs to disk,
    # which makes the set-up's installs several times faster.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/gradomat-unsafe-io"
    echo "== time: making the root: $((SECONDS - began)) s"
fi

echo "== Copying the source into the root"
rm -rf "$root/src/gradomat"
mkdir -p "$root/src/gradomat"
# The files git knows, as they stand in the work tree, without any builds.
git ls-files -z --cached --others --exclude-standard \
    | (cd "$source" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) \
    | tar -xf - -C "$root/src/gradomat"
cp /etc/resolv.conf "$root/etc/resolv.conf"

echo "== $shown in Debian $suite"
# The mounts live in a mount namespace of their own and vanish with it,
# whatever way the run ends. /tmp is a new, empty file system, as in a
# container that has run nothing yet.
unshare --mount --propagation private -- bash -euo pipefail -c '
    root=$1
    shift
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    exec chroot "$root" /usr/bin/env -i \
        HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TERM="${TERM:-dumb}" CI="${CI:-}" \
        GRADOMAT_FUZZ_SECONDS="${GRADOMAT_FUZZ_SECONDS:-60}" \
        bash -c "cd /src/gradomat && exec \"\$@\"" bash "$@"
' bash "$root" "${command[@]}"
