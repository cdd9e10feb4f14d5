#!/usr/bin/env bash
# Sets up the machine, builds Gradomat and runs the whole test suite:
#  1. the tests, built with the system compiler;
#  2. the tests again, built with clang under AddressSanitizer and
#     UndefinedBehaviorSanitizer, together with a bounded fuzz run of the
#     text rules (GRADOMAT_FUZZ_SECONDS, default 60).
# Everything runs headless. Each test stage runs under tests/reaper: a test
# that leaves a process running fails the run, and the process is named and
# ended. Each step says how long it took ("== time:" lines, which .ci/run
# gathers).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# timed WHAT COMMAND...: runs the command and says how long it took.
timed() {
    local what=$1 began=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "== time: $what: $((SECONDS - began)) s"
    return "$status"
}

timed "installing the test packages" tools/setup.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== Build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
timed "build" cmake --build build -j"$jobs"
reaper=$PWD/build/tests/reaper/reaper
timed "tests" "$reaper" -- ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Sanitizer build, tests and fuzzing"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DGRADOMAT_BUILD_BENCH=OFF \
    -DGRADOMAT_FUZZ=ON \
    -DGRADOMAT_FUZZ_SECONDS="${GRADOMAT_FUZZ_SECONDS:-60}"
timed "sanitizer build" cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1 \
    timed "sanitizer tests and fuzzing" "$reaper" -- ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE no-sanitizer
