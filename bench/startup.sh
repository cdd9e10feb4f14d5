#!/bin/bash
# Start-up time and peak memory of Gradomat beside a bare Qt Widgets window.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build, 20)
#
# Builds gradomat, barewindow and startupwatch in BUILD_DIR, starts an Xvfb
# of its own on a free display (no window manager, so that nothing stands
# between a map request and the map), runs each program RUNS times,
# interleaved and alternating which goes first, and prints the medians and
# the ratios Gradomat / bare window. One warm-up run of each comes first so
# that the font cache and the disk cache are warm for both. Each run:
# startupwatch spawns the program, takes the time when the X server maps its
# window, lets it run 500 ms more, ends it with SIGTERM and reads its peak
# resident memory from wait4().
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
runs=${2:-20}

cmake --build "$build" --target gradomat barewindow startupwatch -- -j2 >/dev/null
gradomat=$build/app/gradomat
bare=$build/bench/barewindow
watch=$build/bench/startupwatch

work=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for ((i = 0; i < 100; i++)); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
[[ -s $work/display ]] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(<"$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

declare -a g_ms g_kib b_ms b_kib
measure() { # program, name of the time array, name of the memory array
    local line
    line=$("$watch" -- "$1")
    local -n ms=$2 kib=$3
    [[ $line =~ map_ms=([0-9.]+)\ maxrss_kib=([0-9]+) ]] || { echo "bad line: $line"; exit 1; }
    ms+=("${BASH_REMATCH[1]}")
    kib+=("${BASH_REMATCH[2]}")
}
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

"$watch" -- "$gradomat" >/dev/null
"$watch" -- "$bare" >/dev/null
for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then
        measure "$gradomat" g_ms g_kib; measure "$bare" b_ms b_kib
    else
        measure "$bare" b_ms b_kib; measure "$gradomat" g_ms g_kib
    fi
    printf '\rrun %d/%d' "$i" "$runs" >&2
done
printf '\r' >&2

gm=$(median "${g_ms[@]}"); bm=$(median "${b_ms[@]}")
gk=$(median "${g_kib[@]}"); bk=$(median "${b_kib[@]}")
range() { printf '%s\n' "$@" | sort -g | sed -n '1p;$p' | paste -sd '-'; }
echo "Start-up until the window is mapped, and peak resident memory"
echo "($runs interleaved runs each under Xvfb $DISPLAY, medians; range in brackets)"
printf '%-12s %10s %-17s %10s %s\n' "" "map ms" "" "max RSS KiB" ""
printf '%-12s %10.1f %-17s %10d %s\n' gradomat "$gm" "[$(range "${g_ms[@]}")]" "$gk" "[$(range "${g_kib[@]}")]"
printf '%-12s %10.1f %-17s %10d %s\n' barewindow "$bm" "[$(range "${b_ms[@]}")]" "$bk" "[$(range "${b_kib[@]}")]"
awk -v gm="$gm" -v bm="$bm" -v gk="$gk" -v bk="$bk" \
    'BEGIN { printf "%-12s %10.2fx %27.2fx\n", "ratio", gm / bm, gk / bk }'
