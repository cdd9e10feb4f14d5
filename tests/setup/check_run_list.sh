#!/usr/bin/env bash
# ./run.sh's package list holds what building and running the program needs,
# and nothing only the tests or the tools need: every package it names for
# Debian 12 or 13 must serve something the program's build links, a platform
# it asks Qt for, or a face it names, and each of those must have its package
# in the list.
#
#   check_run_list.sh RUN_LIST FONT_HEADER PLATFORM_SOURCE LINKED...
#
# LINKED are the libraries the program's own targets link (CMake gives them);
# the faces are read from FONT_HEADER (desktop/applicationfont.h), the
# platforms from the value PLATFORM_SOURCE (desktop/platformchoice.cpp) asks
# Qt for.
set -euo pipefail
run_list=$1 font_header=$2 platform_source=$3
shift 3

# What serves each need, as "need|release|packages": a release of "*" is both.
table='
build|*|build-essential cmake ninja-build
Qt6::Widgets|*|qt6-base-dev
Qt6::Gui|*|qt6-base-dev
Qt6::Core|*|qt6-base-dev
Qt6::Platform|*|qt6-base-dev
Qt6::GuiPrivate|*|qt6-base-private-dev
PkgConfig::XCB|*|libxcb1-dev pkgconf
PkgConfig::SECCOMP|*|libseccomp-dev pkgconf
PkgConfig::FONTCONFIG|*|libfontconfig-dev pkgconf
platform xcb|*|qt6-qpa-plugins
platform wayland|*|qt6-wayland
face Liberation Sans|12|fonts-liberation2
face Liberation Sans|13|fonts-liberation
face DejaVu Sans|*|fonts-dejavu-core
'

needs=(build)
for linked in "$@"; do
    # Links within the project are not needs of their own; generator
    # expressions wrap some names.
    linked=${linked#\$<LINK_ONLY:}
    linked=${linked%>}
    [[ $linked == *::* ]] && needs+=("$linked")
done
platforms=$(sed -n 's/.*QByteArray("\([a-z;]*\)").*/\1/p' "$platform_source" | head -n 1)
[[ -n $platforms ]] || { echo "FAIL: found no platform the program asks Qt for in $platform_source"; exit 1; }
for platform in ${platforms//;/ }; do
    needs+=("platform $platform")
done
mapfile -t faces < <(sed -n 's/.*Font\(Family\|StandIn\) = QStringLiteral("\([^"]*\)").*/\2/p' "$font_header" | sort -u)
((${#faces[@]} > 0)) || { echo "FAIL: found no face in $font_header"; exit 1; }
for face in "${faces[@]}"; do
    needs+=("face $face")
done
mapfile -t needs < <(printf '%s\n' "${needs[@]}" | sort -u)
echo "The program needs: $(printf '%s, ' "${needs[@]}" | sed 's/, $//')"

failures=0
for release in 12 13; do
    listed=$(sed -e 's/#.*//' "$run_list" |
        awk -v release="@$release" 'NF == 1 || (NF == 2 && $2 == release) { print $1 }' | sort -u)
    [[ -n $listed ]] || { echo "FAIL: Debian $release: $run_list names no package"; failures=$((failures + 1)); continue; }
    served=
    for need in "${needs[@]}"; do
        packages=$(awk -F'|' -v need="$need" -v release="$release" \
            '$1 == need && ($2 == "*" || $2 == release) { print $3 }' <<<"$table")
        if [[ -z $packages ]]; then
            echo "FAIL: the program needs $need, for which this check knows no Debian package: add it to the table here and to $run_list"
            failures=$((failures + 1))
            continue
        fi
        for package in $packages; do
            served+=" $package "
            grep -qx -- "$package" <<<"$listed" ||
                { echo "FAIL: Debian $release: the program needs $need, but $run_list lacks $package"; failures=$((failures + 1)); }
        done
    done
    for package in $listed; do
        [[ $served == *" $package "* ]] ||
            { echo "FAIL: Debian $release: $run_list names $package, which nothing the program builds, links, runs on or draws with needs (the tests' packages belong in test.txt)"; failures=$((failures + 1)); }
    done
    echo "Debian $release: $(wc -w <<<"$listed") packages listed: $(tr '\n' ' ' <<<"$listed")"
done
((failures == 0))
