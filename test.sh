#!/usr/bin/env bash
# Sets up the machine, builds Gradomat and runs the whole test suite:
#  1. the tests, built with the system compiler;
#  2. the tests again, built with clang under AddressSanitizer and
#     UndefinedBehaviorSanitizer, together with a bounded fuzz run of the
#     text rules (GRADOMAT_FUZZ_SECONDS, default 60).
# Everything runs headless.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/setup.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== Build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Sanitizer build, tests and fuzzing"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DGRADOMAT_BUILD_BENCH=OFF \
    -DGRADOMAT_FUZZ=ON \
    -DGRADOMAT_FUZZ_SECONDS="${GRADOMAT_FUZZ_SECONDS:-60}"
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE no-sanitizer
