#!/bin/bash
# The confinement is real: a shared object preloaded into the running
# program (confinementprobe.cpp) tries, once the window is up, what the
# program must never do, and what it must keep doing, and reports each on a
# file descriptor this test opened. Each refusal must be the kernel's
# "Permission denied", not a missing file or a broken process, and the home
# folder must be as it was. Run once more as on a kernel without Landlock,
# the program must run as before, files unguarded, quietly, and still be
# refused internet sockets.
#
#   test_confinement.sh PROGRAM PROBE
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/harness.sh"

program=$1
probe=$2
[[ -x $program ]] || harness_fail "no program at $program"
[[ -f $probe ]] || harness_fail "no probe at $probe"

harness_begin
harness_start_xvfb
failures=0
denied="refused: Permission denied"

# Starts the program with the probe in it, in a fresh home folder, and
# compares each attempt with what the kernel must make of it.
#   run_probe NAME [VAR=value...]
run_probe() {
    local name=$1 home=$HARNESS_DIR/$1-home report=$HARNESS_DIR/$1.report before after abi seen=0
    shift
    mkdir -m 700 "$home"
    echo "kept as it is" >"$home/kept"
    echo "kept as well" >"$home/doomed"
    before=$(cd "$home" && find . -printf '%p %s %T@ %m\n' | sort)
    harness_spawn "$name" env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 DISPLAY="$HARNESS_DISPLAY" \
        LD_PRELOAD="$probe" GRADOMAT_CONFINEMENT_REPORT_FD=3 "$@" "$program" 3>"$report"
    harness_wait_for_line "$report" "end|" 30 "the probe's report" "$name"

    abi=$(sed -n 's/^landlockAbi|//p' "$report")
    echo "  --   the kernel offers Landlock ABI ${abi:-?}"
    # What each attempt must come to. Truncation is a right of Landlock's
    # only from ABI 3 (Linux 6.2) on; without Landlock, files stay unguarded,
    # and internet sockets are refused all the same.
    expected() { # attempt
        case $1 in
        "open a Unix socket" | "write to /dev/null" | "read a file") echo allowed ;;
        "truncate a file that exists") ((abi >= 3)) && echo "$denied" || echo "allowed" ;;
        *" socket" | *"socket from a thread older than the window") echo "$denied" ;;
        *) ((abi >= 1)) && echo "$denied" || echo "allowed" ;;
        esac
    }
    local attempt outcome want
    while IFS='|' read -r attempt outcome; do
        [[ $attempt == landlockAbi || $attempt == end ]] && continue
        seen=$((seen + 1))
        want=$(expected "$attempt")
        if [[ $outcome == "$want" ]]; then
            echo "  ok   $attempt: $outcome"
        else
            echo "  FAIL $attempt: $outcome, expected $want"
            failures=$((failures + 1))
        fi
    done <"$report"
    # The probe's table, as it stands in confinementprobe.cpp: a report that
    # lost rows must not pass for a clean one.
    if ((seen != 14)); then
        echo "  FAIL attempts reported: $seen, expected 14"
        failures=$((failures + 1))
    fi
    after=$(cd "$home" && find . -printf '%p %s %T@ %m\n' | sort)
    if ((abi >= 1)); then
        if [[ $after == "$before" ]]; then
            echo "  ok   the home folder is as it was"
        else
            echo "  FAIL the home folder changed:"
            diff <(echo "$before") <(echo "$after") | sed 's/^/         /'
            failures=$((failures + 1))
        fi
    fi
    if ! harness_running "$name"; then
        echo "  FAIL the program ended under the probe's attempts"
        harness_show_output "$name"
        failures=$((failures + 1))
    fi
    if [[ -s $HARNESS_DIR/$name.err ]]; then
        echo "  FAIL the program printed:"
        sed 's/^/         /' "$HARNESS_DIR/$name.err"
        failures=$((failures + 1))
    fi
    harness_stop "$name"
}

echo "On this machine's kernel:"
run_probe kernel
echo "As on a kernel without Landlock (Landlock's calls answered as not there):"
run_probe without GRADOMAT_PROBE_WITHOUT_LANDLOCK=1
check_abi=$(sed -n 's/^landlockAbi|//p' "$HARNESS_DIR/without.report")
if [[ $check_abi != 0 ]]; then
    echo "  FAIL the stand-in for a kernel without Landlock left ABI $check_abi"
    failures=$((failures + 1))
fi

if ((failures > 0)); then
    echo "FAIL: $failures checks failed"
    exit 1
fi
echo "PASS"
