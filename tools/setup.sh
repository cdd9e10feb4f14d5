#!/usr/bin/env bash
# Prepares a Debian machine for one or more purposes, each with its list of
# Debian packages in tools/packages/ (its README names them):
#
#   tools/setup.sh [PURPOSE...]     e.g. run, test (the default), listen
#
# "run" is what building and running the program needs; "test" adds what the
# test suite needs, clang's sanitizer and fuzzer runtime that matches the
# clang installed, and the German locale that the tests use to prove the
# program writes "98.6" on a desktop whose decimal separator is a comma.
# It installs the listed packages that are missing, without Recommends, with
# the names of this release where they differ (tools/debian-release.sh
# chooses: Debian 12, 13, or testing, unstable and later releases, which take
# Debian 13's names; on another Debian-like system it says so and tries the
# names of Debian 13). Safe to run again: it only installs what is missing.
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

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "setup: this system has no apt-get and dpkg; Gradomat's set-up needs Debian or a system made from it" >&2
    exit 1
fi
release=$("$here/debian-release.sh")

# The purposes asked for; the test suite builds on what running needs.
purposes=("${@:-test}")
lists=()
for purpose in "${purposes[@]}"; do
    if [[ ! -f $here/packages/$purpose.txt ]]; then
        echo "setup: no package list for \"$purpose\"; the purposes are:" \
            "$(cd "$here/packages" && ls -- *.txt | sed 's/\.txt$//' | tr '\n' ' ')" >&2
        exit 2
    fi
    [[ $purpose == test ]] && lists+=("$here/packages/run.txt")
    lists+=("$here/packages/$purpose.txt")
done

# Every line without a release mark, and those marked for this release.
mapfile -t wanted < <(sed -e 's/#.*//' "${lists[@]}" \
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
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
        install -y -qq --no-install-recommends "$@"
}
if [ "${#missing[@]}" -gt 0 ]; then
    install_packages "${missing[@]}"
fi

wants_test=no
for purpose in "${purposes[@]}"; do
    [[ $purpose == test ]] && wants_test=yes
done
[[ $wants_test == yes ]] || exit 0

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
