#!/usr/bin/env bash
# Sets up the machine with what building and running Gradomat needs (no test
# tools), builds Gradomat and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/setup.sh run
# Without the tests, whose configuration needs more than running does.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target gradomat
# Where no display can be reached (over ssh, on a console), the program says
# so in one line and ends with status 1, which nothing else ends it with: the
# build itself succeeded, and the program starts from a desktop.
status=0
build/app/gradomat || status=$?
if ((status == 1)); then
    echo "run.sh: the build succeeded, but no display can be reached from here to show Gradomat on." \
        "Start it from a terminal on a desktop: $PWD/build/app/gradomat" >&2
fi
exit "$status"
