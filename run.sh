#!/usr/bin/env bash
# Sets up the machine, builds Gradomat and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target gradomat
exec build/app/gradomat
