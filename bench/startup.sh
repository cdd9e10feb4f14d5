#!/bin/bash
# Start-up time and peak memory of Gradomat beside a bare Qt Widgets window.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build, 20)
#
# Builds gradomat, barewindow and startupwatch in BUILD_DIR, starts an Xvfb
# of its own on a free display (no window manager, so that nothing stands
# between a map request and the map), and runs three programs RUNS times
# each, interleaved, each round starting with the next one: Gradomat, the
# empty bare window, and the bare window with one line of text (which, unlike
# the empty one, loads Qt's font database as every window with text must).
# It prints the medians and the ratios of Gradomat to each bare window. One
# warm-up run of each comes first so that the font and disk caches are warm
# for all. Each run: startupwatch spawns the program, takes the time when the
# X server maps its window, lets it run 500 ms more, ends it with SIGTERM and
# reads its peak resident memory from wait4().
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

# -noreset: Xvfb otherwise resets whenever its last client leaves, that is
# after every measured run, and turns away a client that connects meanwhile.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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

# The contenders, each a name and a command line.
names=(gradomat barewindow "barewindow --text")
declare -A commands=(
    [gradomat]="$gradomat"
    [barewindow]="$bare"
    ["barewindow --text"]="$bare --text")
declare -A times memory

measure() { # name
    local line
    # shellcheck disable=SC2086 # the command line is split on purpose
    line=$("$watch" -- ${commands[$1]})
    [[ $line =~ map_ms=([0-9.]+)\ maxrss_kib=([0-9]+) ]] || { echo "bad line: $line"; exit 1; }
    times[$1]+="${BASH_REMATCH[1]} "
    memory[$1]+="${BASH_REMATCH[2]} "
}
median() {
    printf '%s\n' $1 | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() {
    printf '%s\n' $1 | sort -g | sed -n '1p;$p' | paste -sd ' ' | awk '{ printf "%s-%s", $1, $2 }'
}

# Warm-up, then the runs; each round starts with another contender, so that
# none always runs right after the same one.
for name in "${names[@]}"; do
    "$watch" -- ${commands[$name]} >/dev/null
done
count=${#names[@]}
for ((i = 0; i < runs; i++)); do
    for ((j = 0; j < count; j++)); do
        measure "${names[(i + j) % count]}"
    done
    [[ -t 2 ]] && printf '\rround %d of %d' "$((i + 1))" "$runs" >&2
done
[[ -t 2 ]] && printf '\r\033[K' >&2

echo "Start until the window is mapped, and peak resident memory: medians of"
echo "$runs interleaved runs each under Xvfb $DISPLAY (lowest-highest in brackets)"
printf '%-18s %9s %-15s %12s %s\n' "" "start ms" "" "max RSS KiB" ""
declare -A mid_time mid_memory
for name in "${names[@]}"; do
    mid_time[$name]=$(median "${times[$name]}")
    mid_memory[$name]=$(median "${memory[$name]}")
    printf '%-18s %9.1f %-15s %12d %s\n' "$name" "${mid_time[$name]}" \
        "[$(range "${times[$name]}")]" "${mid_memory[$name]}" "[$(range "${memory[$name]}")]"
done
for floor in "${names[@]:1}"; do
    awk -v name="gradomat / $floor" \
        -v t="${mid_time[gradomat]}" -v ft="${mid_time[$floor]}" \
        -v m="${mid_memory[gradomat]}" -v fm="${mid_memory[$floor]}" \
        'BEGIN { printf "%-29s %6.2fx %-15s %11.2fx\n", name, t / ft, "", m / fm }'
done
