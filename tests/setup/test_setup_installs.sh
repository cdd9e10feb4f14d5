#!/usr/bin/env bash
# What tools/setup.sh asks apt-get to install, on each release, with apt-get
# and dpkg-query stood in for: fake executables early on PATH that record
# their arguments. The stand-in dpkg-query says nothing is installed (or, in
# one row, everything; in two, that it knows of each package but has not
# installed it), the stand-in apt-get records and succeeds, and sudo,
# clang (which names the version of its runtime), locale (which lists the
# German locale, so that /etc/locale.gen is left alone) and locale-gen (which
# must not be reached) are stood in for too. The release comes from samples
# of /etc/os-release through GRADOMAT_OS_RELEASE, read by
# tools/debian-release.sh. Needs no root and no network, and installs nothing.
#
# The packages expected are read from the lists here, independently of the
# set-up: every name without a mark, and the names marked for the release
# ("@12", "@13"); Debian testing takes Debian 13's.
#
#   test_setup_installs.sh SETUP_SCRIPT PACKAGES_DIR
set -euo pipefail
setup=$1
packages=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bin=$work/bin
mkdir "$bin"
stand_in() { # name body
    printf '#!/bin/sh\necho "%s $*" >>"$STAND_IN_CALLS"\n%s\n' "$1" "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}
stand_in apt-get 'exit 0'
# dpkg-query -W -f='${Status}' PACKAGE: "none" knows no package, "all" has
# every one installed, "known" and "removed" know every one without having it
# installed (once asked for and given up, or removed with its settings kept).
stand_in dpkg-query 'case $STAND_IN_INSTALLED in
all) printf "install ok installed" ;;
known) printf "unknown ok not-installed" ;;
removed) printf "deinstall ok config-files" ;;
*) exit 1 ;;
esac'
stand_in sudo 'exec "$@"'
stand_in clang '[ "$1" = -dumpversion ] && echo 99.1.0'
stand_in locale 'printf "C\nC.utf8\nde_DE.utf8\nPOSIX\n"'
stand_in locale-gen 'exit 1'

printf 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nVERSION_ID="12"\nVERSION_CODENAME=bookworm\nID=debian\n' \
    >"$work/os-release-12"
printf 'PRETTY_NAME="Debian GNU/Linux 13 (trixie)"\nVERSION_ID="13"\nVERSION_CODENAME=trixie\nID=debian\n' \
    >"$work/os-release-13"
printf 'PRETTY_NAME="Debian GNU/Linux forky/sid"\nVERSION_CODENAME=forky\nID=debian\n' \
    >"$work/os-release-testing"
echo forky/sid >"$work/debian_version"

# The names a list gives a release, one a line, read here on their own.
listed() { # release list...
    local release=$1 name mark rest
    shift
    sed -e 's/#.*//' "$@" | while read -r name mark rest; do
        [[ -n $name ]] || continue
        [[ -z $mark || $mark == "@$release" ]] && echo "$name"
    done | sort -u
}

# The names the set-up asked apt-get to install, one a line.
asked() {
    awk '$1 == "apt-get" {
        for (i = 2; i <= NF; i++) if ($i == "install") break
        for (i++; i <= NF; i++) if ($i !~ /^-/) print $i
    }' "$work/calls" | sort -u
}

failures=0
rows=0
# row SENTENCE OS_RELEASE INSTALLED EXPECTED_NAMES_FILE PURPOSE...
row() {
    local sentence=$1 os_release=$2 installed=$3 expected=$4 status=0 wrong=()
    shift 4
    rows=$((rows + 1))
    : >"$work/calls"
    env PATH="$bin:$PATH" STAND_IN_CALLS="$work/calls" STAND_IN_INSTALLED="$installed" \
        GRADOMAT_OS_RELEASE="$os_release" GRADOMAT_DEBIAN_VERSION="$work/debian_version" \
        "$setup" "$@" >"$work/out" 2>&1 || status=$?
    ((status == 0)) || wrong+=("the set-up ended with status $status")
    grep -q '^locale-gen' "$work/calls" && wrong+=("locale-gen was run")
    local missing extra
    missing=$(comm -23 "$expected" <(asked) | tr '\n' ' ')
    extra=$(comm -13 "$expected" <(asked) | tr '\n' ' ')
    [[ -z $missing ]] || wrong+=("not asked for: $missing")
    [[ -z $extra ]] || wrong+=("asked for what the lists do not give this release: $extra")
    if [[ -s $expected ]]; then
        grep -q '^apt-get .*install -y .*--no-install-recommends' "$work/calls" ||
            wrong+=("no install without Recommends")
        [[ $(grep -m1 '^apt-get' "$work/calls") == *" update"* ]] ||
            wrong+=("the package lists were not updated first")
    fi
    if ((${#wrong[@]} == 0)); then
        echo "ok: $sentence: $(wc -l <"$expected") packages asked for"
    else
        echo "FAIL: $sentence: $(printf '%s; ' "${wrong[@]}")"
        sed 's/^/    /' "$work/out" "$work/calls"
        failures=$((failures + 1))
    fi
}

for release in 12 13; do
    { listed $release "$packages/run.txt" "$packages/test.txt"; echo libclang-rt-99-dev; } |
        sort -u >"$work/test-$release"
    listed $release "$packages/run.txt" >"$work/run-$release"
done
# The marks must matter, or the rows below prove nothing about them.
for release in 12 13; do
    other=$((25 - release))
    only=$(comm -23 "$work/test-$release" "$work/test-$other" | grep -v libclang-rt | tr '\n' ' ')
    if [[ -z $only ]]; then
        echo "FAIL: the lists mark no package for Debian $release alone"
        failures=$((failures + 1))
    else
        echo "ok: names marked for Debian $release alone: $only"
    fi
done
: >"$work/nothing"

row "Debian 12, test: the run list and the test list with Debian 12's names, and clang's runtime" \
    "$work/os-release-12" none "$work/test-12" test
row "Debian 13, test: the run list and the test list with Debian 13's names, and clang's runtime" \
    "$work/os-release-13" none "$work/test-13" test
row "Debian testing, by default: Debian 13's names" \
    "$work/os-release-testing" none "$work/test-13"
row "Debian 12, run: the run list alone" \
    "$work/os-release-12" none "$work/run-12" run
row "Debian 13, run: the run list alone" \
    "$work/os-release-13" none "$work/run-13" run
row "Debian 13, test, everything installed already: nothing asked for" \
    "$work/os-release-13" all "$work/nothing" test
row "Debian 13, test, every package known to dpkg but not installed: all asked for" \
    "$work/os-release-13" known "$work/test-13" test
row "Debian 12, test, every package removed with its settings kept: all asked for" \
    "$work/os-release-12" removed "$work/test-12" test

echo "$((rows - failures)) of $rows set-ups asked as expected"
((failures == 0))
