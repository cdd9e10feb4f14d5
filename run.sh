#!/usr/bin/env bash
# Sets up the machine with what building and running Gradomat needs (no test
# tools), builds Gradomat and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/setup.sh run
# Without the tests, whose configuration needs more than running does.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target gradomat
exec build/app/gradomat
