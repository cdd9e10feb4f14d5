#!/usr/bin/env bash
# Which Debian release's package names the set-up uses on this system:
# prints 12 or 13, and on standard error a note where it had to judge.
#
#   tools/debian-release.sh [OS_RELEASE [DEBIAN_VERSION]]
#
# OS_RELEASE and DEBIAN_VERSION default to GRADOMAT_OS_RELEASE and
# GRADOMAT_DEBIAN_VERSION where those are set, and otherwise to
# /etc/os-release and /etc/debian_version; the set-up's tests give it samples
# of both, the variables reaching it through tools/setup.sh. Reads the two
# files only: needs no root and installs nothing.
#
# Debian 12 and 13 carry their number (VERSION_ID). Testing and unstable have
# none: testing names its code name (VERSION_CODENAME=forky) and its
# debian_version reads "forky/sid", as does unstable's. Those, and numbered
# releases after 13, take Debian 13's names. On any other system, also one
# made from Debian, the set-up says so and tries Debian 13's names.
set -euo pipefail

os_release=${1:-${GRADOMAT_OS_RELEASE:-/etc/os-release}}
debian_version_file=${2:-${GRADOMAT_DEBIAN_VERSION:-/etc/debian_version}}

os_field() { # name
    [[ -r $os_release ]] || return 0
    (. "$os_release" 2>/dev/null && eval "echo \"\${$1:-}\"")
}
os_id=$(os_field ID)
version=$(os_field VERSION_ID)
codename=$(os_field VERSION_CODENAME)
debian_version=$(cat "$debian_version_file" 2>/dev/null || true)

release=
if [[ $os_id == debian ]]; then
    case $version in
    12) release=12 ;;
    13) release=13 ;;
    "")
        # Testing or unstable: a code name and no number, and a
        # debian_version of the form "codename/sid".
        if [[ -n $codename || $debian_version == */sid ]]; then
            echo "setup: Debian ${codename:-$debian_version} (testing or unstable): using Debian 13's package names" >&2
            release=13
        fi
        ;;
    *)
        if [[ $version =~ ^[0-9]+$ ]] && ((version > 13)); then
            echo "setup: Debian $version: using Debian 13's package names" >&2
            release=13
        fi
        ;;
    esac
fi
if [[ -z $release ]]; then
    name=$(os_field PRETTY_NAME)
    echo "setup: ${name:-this system} is not a Debian release this set-up knows (12, 13, testing," \
        "unstable); trying Debian 13's package names. If one is missing here, install its counterpart" \
        "by hand (the lists are in tools/packages/) and run the set-up again." >&2
    release=13
fi
echo "$release"
