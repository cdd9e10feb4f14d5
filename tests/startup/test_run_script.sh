#!/bin/bash
# ./run.sh where no display can be reached (over ssh, on a console): once it
# has built the program, it must say that the build succeeded and how to
# start the program from a desktop, after the program's own line, and end
# with the program's status 1. The set-up and CMake are stood in for (they
# record what they are asked), so that nothing is installed or built: the
# script is run from a copy beside them, with the built program in its
# build/app/.
#
#   test_run_script.sh RUN_SCRIPT PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/harness.sh"

run_script=$1
program=$2

harness_begin
[[ -x $program ]] || harness_fail "no program at $program"
tree=$HARNESS_DIR/tree
bin=$HARNESS_DIR/bin
mkdir -p "$tree/tools" "$tree/build/app" "$bin"
cp "$run_script" "$tree/run.sh"
ln -s "$program" "$tree/build/app/gradomat"
for stand_in in "$tree/tools/setup.sh" "$bin/cmake"; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$(basename "$stand_in")" "$HARNESS_DIR/calls" >"$stand_in"
    chmod +x "$stand_in"
done

timeout 60 env -i PATH="$bin:$PATH" HOME="$HARNESS_DIR" LANG=C.UTF-8 "$tree/run.sh" \
    </dev/null >"$HARNESS_DIR/out" 2>"$HARNESS_DIR/err"
status=$?

failures=0
check() { # what condition...
    local what=$1
    shift
    if "$@"; then
        echo "  ok   $what"
    else
        echo "  FAIL $what"
        failures=$((failures + 1))
    fi
}
said() { grep -Eq -- "$1" "$HARNESS_DIR/err"; }
check "run.sh ends with the program's status 1 (it ended with $status)" test "$status" -eq 1
check "the set-up was asked for the run list" grep -qx 'setup.sh run' "$HARNESS_DIR/calls"
check "the program was built" grep -q '^cmake --build build --target gradomat' "$HARNESS_DIR/calls"
check "the program said there is no display" said '^gradomat: no display '
check "run.sh says the build succeeded" said '^run\.sh: the build succeeded'
check "run.sh says how to start the program from a desktop" \
    said "on a desktop: $tree/build/app/gradomat\$"
check "run.sh speaks after the program" test "$(tail -n 1 "$HARNESS_DIR/err" | cut -c1-7)" = run.sh:
if ((failures > 0)); then
    echo "--- run.sh's standard error:"
    cat "$HARNESS_DIR/err"
fi
((failures == 0))
