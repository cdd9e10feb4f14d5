#!/usr/bin/env bash
# What tools/setup.sh PURPOSE... costs this machine: runs it and says how many
# packages it installed, how much /usr grew, and how long it took. For the
# figures of docs/setup.md, measured in fresh roots:
#
#   tools/test-in-debian.sh 13 -- tools/setup-cost.sh run
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

installed() { dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }
packages_before=$(installed)
usr_before=$(du -sm /usr | cut -f1)
start=$SECONDS
tools/setup.sh "$@"
seconds=$((SECONDS - start))
packages=$(($(installed) - packages_before))
megabytes=$(($(du -sm /usr | cut -f1) - usr_before))
echo "setup-cost: tools/setup.sh $*: $packages packages installed, /usr grew by $megabytes MB," \
    "$((seconds / 60)) min $((seconds % 60)) s"
