#!/usr/bin/env bash
# Prepares a Debian machine to build and test Gradomat: Debian 12, Debian 13,
# or Debian testing or unstable, which take Debian 13's package names. It
# installs the Debian packages listed in tools/debian-packages.txt that are
# missing (with the names of this release where they differ) and clang's
# sanitizer and fuzzer runtime that matches the clang installed, and
# generates the German locale that the tests use to prove the program writes
# "98.6" on a desktop whose decimal separator is a comma.
# On another Debian-like system it says so and tries the names of Debian 13.
# Safe to run again: it only installs what is missing.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "setup: need root for: $*  (run as root or install sudo)" >&2
        exit 1
    fi
}

# The release whose package names to use: 12, or 13 for Debian 13 and the
# releases after it (testing and unstable have no VERSION_ID; their
# /etc/debian_version reads e.g. "forky/sid").
os_field() { # name
    (. /etc/os-release 2>/dev/null && eval "echo \"\${$1:-}\"")
}
os_id=$(os_field ID)
version=$(os_field VERSION_ID)
codename=$(os_field VERSION_CODENAME)
debian_version=$(cat /etc/debian_version 2>/dev/null || true)
if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "setup: this system has no apt-get and dpkg; Gradomat's set-up needs Debian or a system made from it" >&2
    exit 1
fi
release=
if [[ $os_id == debian ]]; then
    case $version in
    12) release=12 ;;
    13) release=13 ;;
    "")
        # testing or unstable: named by codename only, or "sid".
        if [[ -n $codename || $debian_version == */sid ]]; then
            echo "setup: Debian ${codename:-$debian_version} (testing or unstable): using Debian 13's package names"
            release=13
        fi
        ;;
    *)
        if [[ $version =~ ^[0-9]+$ ]] && ((version > 13)); then
            echo "setup: Debian $version: using Debian 13's package names"
            release=13
        fi
        ;;
    esac
fi
if [[ -z $release ]]; then
    echo "setup: $(os_field PRETTY_NAME) is not a Debian release this set-up knows (12, 13, testing," \
        "unstable); trying Debian 13's package names. If one is missing here, install its counterpart" \
        "by hand (the list is tools/debian-packages.txt) and run the set-up again." >&2
    release=13
fi

# Every line without a release mark, and those marked for this release.
mapfile -t wanted < <(sed -e 's/#.*//' "$here/debian-packages.txt" \
    | awk -v release="@$release" 'NF == 1 || (NF == 2 && $2 == release) { print $1 }' | sort -u)
missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

updated=no
install_packages() { # packages...
    echo "setup: installing $*"
    if [[ $updated == no ]]; then
        as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
        updated=yes
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$@"
}
if [ "${#missing[@]}" -gt 0 ]; then
    install_packages "${missing[@]}"
fi

# clang's runtime for the sanitizers and the fuzzer, of the same version as
# the clang that the list installed (each release has its own default).
clang_major=$(clang -dumpversion 2>/dev/null | cut -d. -f1)
[[ -n $clang_major ]] || { echo "setup: clang does not tell its version" >&2; exit 1; }
runtime=libclang-rt-$clang_major-dev
if ! dpkg-query -W -f='${Status}' "$runtime" 2>/dev/null | grep -q 'install ok installed'; then
    install_packages "$runtime"
fi

if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    echo "setup: generating the de_DE.UTF-8 locale"
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
