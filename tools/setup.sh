#!/usr/bin/env bash
# Prepares a Debian 12 or Debian 13 machine to build and test Gradomat:
# installs the Debian packages listed in tools/debian-packages.txt that are
# missing (with the names of this release where the two differ), and
# generates the German locale that the tests use to prove the program writes
# "98.6" on a desktop whose decimal separator is a comma.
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

release=$( . /etc/os-release 2>/dev/null && echo "${VERSION_ID:-}" )
case $release in
12 | 13) ;;
*)
    echo "setup: this is not Debian 12 or 13 (VERSION_ID '${release}' in /etc/os-release);" \
        "the package list names the packages of those two releases" >&2
    exit 1
    ;;
esac

# Every line without a release mark, and those marked for this release.
mapfile -t wanted < <(sed -e 's/#.*//' "$here/debian-packages.txt" \
    | awk -v release="@$release" 'NF == 1 || (NF == 2 && $2 == release) { print $1 }' | sort -u)
missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    echo "setup: generating the de_DE.UTF-8 locale"
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
