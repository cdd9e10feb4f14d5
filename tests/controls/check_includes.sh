#!/usr/bin/env bash
# No two files of a folder depend on each other through their includes, not
# even round a longer ring: a file's name without its ending stands for its
# header and its source together, and each `#include "other.h"` of either is
# an edge to other. tsort(1) names a ring if there is one.
#
#   check_includes.sh FOLDER
set -euo pipefail
folder=$1
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
count=0
for file in "$folder"/*.h "$folder"/*.cpp; do
    [[ -e $file ]] || continue
    from=$(basename "${file%.*}")
    # A file stands in the graph even when it includes nothing of the folder.
    echo "$from $from" >>"$edges"
    while IFS= read -r included; do
        to=${included%.h}
        [[ -e $folder/$included ]] || continue
        echo "$from $to" >>"$edges"
        [[ $to != "$from" ]] && count=$((count + 1))
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)".*/\1/p' "$file")
done
echo "$count includes between the files of $folder"
if ! tsort "$edges" >/dev/null 2>"$edges.err"; then
    echo "FAIL: files of $folder that include each other, round the ring:"
    sed -n 's/^tsort: //p' "$edges.err" | grep -v 'input contains a loop'
    rm -f "$edges.err"
    exit 1
fi
rm -f "$edges.err"
echo "ok: no two files of $folder include each other"
