#!/usr/bin/env bash
# Every workaround in the program's sources says which Qt versions or
# desktops need it and what would let it go, in the one form that
# `git grep -n "Workaround:"` lists, three lines together:
#
#   // Workaround: <what it works around>
#   // Needed by: <Qt versions / desktops / window managers>
#   // Can go when: <the condition>
#
#   check_workarounds.sh FOLDER...
set -euo pipefail
failures=0
found=0
while IFS= read -r -d '' file; do
    mapfile -t lines <"$file"
    for ((i = 0; i < ${#lines[@]}; i++)); do
        line=${lines[i]}
        if [[ $line =~ ^[[:space:]]*//\ Workaround:\ [^[:space:]] ]]; then
            found=$((found + 1))
            if [[ ! ${lines[i + 1]:-} =~ ^[[:space:]]*//\ Needed\ by:\ [^[:space:]] ||
                ! ${lines[i + 2]:-} =~ ^[[:space:]]*//\ Can\ go\ when:\ [^[:space:]] ]]; then
                echo "FAIL: $file:$((i + 1)): a workaround without \"// Needed by:\" and \"// Can go when:\" on the next two lines"
                failures=$((failures + 1))
            else
                echo "ok: $file:$((i + 1)): ${line#*Workaround: }"
            fi
        elif [[ $line =~ (Workaround|Needed\ by|Can\ go\ when): && ! $line =~ ^[[:space:]]*//\ (Needed\ by|Can\ go\ when):\ [^[:space:]] ]]; then
            echo "FAIL: $file:$((i + 1)): not in the form \"// Workaround: ...\": $line"
            failures=$((failures + 1))
        elif [[ $line =~ ^[[:space:]]*//\ (Needed\ by|Can\ go\ when): ]] &&
            ! [[ ${lines[i - 1]:-} =~ //\ (Workaround|Needed\ by): ]]; then
            echo "FAIL: $file:$((i + 1)): \"${BASH_REMATCH[1]}:\" without its \"// Workaround:\" line above"
            failures=$((failures + 1))
        fi
    done
done < <(find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
echo "$found workarounds marked"
((found > 0)) || { echo "FAIL: no workaround found: the check reads nothing"; exit 1; }
((failures == 0))
