#!/bin/bash
# The program keeps its word in every session it meets: driven by keys
# through a conversion, an option, an example and the About window, and
# closed, it creates and changes nothing in the home folder, the temporary
# folder or the runtime folder, prints nothing, starts no program, opens no
# internet socket (only the X server's over TCP, as over ssh -X), connects
# to nothing but the X server and the session's buses, and leaves nothing of
# its own running. strace -f sees every program started, every socket
# opened and every connection, also those of children and their children.
#
#   test_leaves_nothing.sh PROGRAM PROBE_DIR [VAR=value...]
#
# Variables after the probe folder go to the program in every session, to
# try it under a desktop's look on a desktop user's machine, e.g.
# QT_QPA_PLATFORMTHEME=gtk3 or QT_STYLE_OVERRIDE=Breeze.
#
# The sessions: a full desktop session (a session bus, an accessibility
# bus, a runtime folder); no session bus (ssh -X, a bare window manager);
# no session bus, with a screen reader's accessibility bus announced on the
# display; no runtime folder; a user font folder without a cache, as a user
# without privileges; the X server over TCP.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/harness.sh"

program=$1
probe_dir=$2
shift 2
desktop_look=("$@")

harness_begin
harness_require strace strace
harness_require xdotool xdotool
harness_require xprop x11-utils
harness_require openbox openbox
harness_require dbus-daemon dbus-daemon
harness_require dbus-send dbus-bin
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] || harness_fail "no $launcher: install the Debian package at-spi2-core (tools/setup.sh test does)"
# Without dbus-launch a bus left to start itself would fail to, and this
# test could not see it started.
harness_require dbus-launch dbus-x11
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[[ -f $font ]] || harness_fail "no $font: install the Debian package fonts-dejavu-core"
# Users other than root must reach the folders of the user without privileges.
chmod 711 "$HARNESS_DIR"

harness_start_xvfb
harness_start_program openbox -- DISPLAY="$HARNESS_DISPLAY" openbox
harness_wait_for_window_manager 10 openbox


# Everything in the folders, with size, time and mode, to compare.
snapshot() { # folder...
    local folder
    for folder in "$@"; do
        [[ -d $folder ]] && find "$folder" -printf '%p %s %T@ %m\n'
    done | sort
}

# What the user does: a conversion, an option, an example, About, closing.
drive() { # display
    local step
    for step in "type 37" "key Return" "key Tab" "type 5" "key alt+o" "key s" "key Tab" "key Tab" \
        "key Down" "key alt+a" "key alt+F4" "key alt+f" "key x"; do
        DISPLAY=$1 xdotool ${step%% *} --delay 40 "${step#* }"
        sleep 0.3
    done
}

# Starts the program under strace in the given session, drives it, waits
# for it to end by its Exit command, and checks what it left.
#   run_session NAME USER FOLDERS ALLOWED_CONNECTS -- VAR=value...
# USER is root or nobody; FOLDERS those that must stay as they were;
# ALLOWED_CONNECTS a pattern of the Unix socket paths it may connect to
# beside the X server's and the C library's name service cache (nscd), which
# it asks for the user's name.
run_session() {
    local name=$1 user=$2 folders=$3 allowed=$4 trace pid started stray inet connects display=$HARNESS_DISPLAY
    shift 5
    local variable
    for variable in "$@"; do
        [[ $variable == DISPLAY=* ]] && display=${variable#DISPLAY=}
    done
    trace=$HARNESS_DIR/$name.trace
    local before after
    # shellcheck disable=SC2086
    before=$(snapshot $folders)
    # sendmsg with the start of each message: the accessibility bridge's call
    # that announces the program to the screen reader's registry ("Embed").
    HARNESS_PROBED_PREFIX=(strace -f -qq -e trace=execve,socket,connect,sendmsg -s 400 -e signal=none -o "$trace")
    if [[ $user == nobody ]]; then
        HARNESS_PROBED_PREFIX+=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    fi
    harness_start_probed "$name" "$program" "$probe_dir" -- DISPLAY="$HARNESS_DISPLAY" "${desktop_look[@]}" "$@"
    HARNESS_PROBED_PREFIX=()
    drive "$display"
    local deadline=$(($(harness_now_ms) + 10000))
    while harness_running "$name" && (($(harness_now_ms) < deadline)); do
        sleep 0.05
    done
    harness_check "closed by its keys" "$(harness_running "$name" && echo "still running" || echo closed)" closed
    harness_stop "$name"
    harness_check "exit status" "$?" 0

    # The trace must hold the program's own start and its X connection, or
    # it could not see anything else either.
    started=$(sed -n -E 's/^[0-9]+ +execve\("([^"]*)".* = 0$/\1/p' "$trace")
    harness_check "the trace saw the program start" "$(grep -cxF -- "$program" <<<"$started")" 1
    harness_check "the trace saw the X connection" \
        "$(grep -cE 'connect\(.*(X11-unix/X|sin6?_port=htons\(60[0-9][0-9]\)).* = 0' "$trace" | sed 's/^[1-9][0-9]*$/yes/')" yes
    # Also a start the kernel refused counts: on a kernel without Landlock it
    # would have gone through.
    # Each program by its name, however many folders of PATH were tried.
    stray=$(sed -n -E 's/^[0-9]+ +execve\("([^"]*)".*/\1/p' "$trace" |
        grep -vxF -e "$program" -e /usr/bin/setpriv | sed 's|.*/||' | sort -u | paste -sd ' ')
    harness_check "programs started or tried" "${stray:-none}" none
    # Internet sockets: none, but the X server's over TCP, each connected to it.
    inet=$(grep -cE 'socket\(AF_INET6?, .* = [0-9]+$' "$trace")
    connects=$(grep -cE 'connect\(.*sin6?_port=htons\(60[0-9][0-9]\).* = 0' "$trace")
    harness_check "internet sockets not for the X server" "$((inet - connects))" 0
    local unix_targets
    unix_targets=$(sed -n -E 's/.*connect\([0-9]+, \{sa_family=AF_UNIX, sun_path=@?"([^"]*)"\}.*/\1/p' "$trace" |
        grep -v -E '^(/tmp/\.X11-unix/X[0-9]+|/(var/)?run/nscd/socket)$' | grep -v -E "^(${allowed})$" | sort -u | paste -sd ' ')
    harness_check "connections beside the X server and the buses" "${unix_targets:-none}" none
    # Nothing started from it still runs: every process the trace names has ended.
    local left=
    for pid in $(awk '{ print $1 }' "$trace" | sort -u); do
        kill -0 "$pid" 2>/dev/null && left+="$pid ($(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null)) "
    done
    harness_check "its processes still running" "${left:-none}" none
    harness_check "printed" "$(head -c 300 "$HARNESS_DIR/$name.err" | tr '\n' ' ')" ""
    # shellcheck disable=SC2086
    after=$(snapshot $folders)
    if [[ $after == "$before" ]]; then
        echo "  ok   nothing created or changed in $(wc -w <<<"$folders") folders"
    else
        echo "  FAIL created or changed:"
        diff <(echo "$before") <(echo "$after") | grep '^[<>]' | sed 's/^/         /'
        harness_failures=$((harness_failures + 1))
    fi
}

# A fresh home, temporary folder and runtime folder for a session.
fresh() { # name owner
    local folder
    for folder in home tmp runtime; do
        mkdir -m 700 "$HARNESS_DIR/$1-$folder"
        [[ $2 == nobody ]] && chown 65534:65534 "$HARNESS_DIR/$1-$folder"
    done
    echo "$HARNESS_DIR/$1-home $HARNESS_DIR/$1-tmp $HARNESS_DIR/$1-runtime"
}

echo "A full desktop session (a session bus, the accessibility bus, a runtime folder):"
folders=$(fresh full root)
runtime=$HARNESS_DIR/full-runtime
harness_start_program bus -- XDG_RUNTIME_DIR="$runtime" DISPLAY="$HARNESS_DISPLAY" \
    dbus-daemon --session --nofork --address="unix:path=$runtime/bus"
deadline=$(($(harness_now_ms) + 10000))
until [[ -S $runtime/bus ]]; do
    (($(harness_now_ms) < deadline)) && harness_running bus || { harness_show_output bus; harness_fail "no session bus within 10 s"; }
    sleep 0.05
done
harness_start_program a11y -- XDG_RUNTIME_DIR="$runtime" DISPLAY="$HARNESS_DISPLAY" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus" "$launcher" --launch-immediately
deadline=$(($(harness_now_ms) + 10000))
until DISPLAY=$HARNESS_DISPLAY xprop -root AT_SPI_BUS 2>/dev/null | grep -q '= "'; do
    (($(harness_now_ms) < deadline)) || harness_fail "no accessibility bus within 10 s"
    sleep 0.05
done
# A screen reader says it runs as it starts: IsEnabled, which every
# at-spi2-core has, and ScreenReaderEnabled where there is one (before
# at-spi2-core 2.62, Debian testing's); Qt's bridge reads either.
a11y_status() { # property
    DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus" dbus-send --session --type=method_call \
        --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:"$1" variant:boolean:true >/dev/null 2>&1
}
a11y_status IsEnabled || harness_fail "cannot say the screen reader runs"
a11y_status ScreenReaderEnabled || true
run_session full root "$folders" "$runtime/.*" -- HOME="$HARNESS_DIR/full-home" \
    TMPDIR="$HARNESS_DIR/full-tmp" XDG_RUNTIME_DIR="$runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
harness_check "connected to the session bus" \
    "$(grep -c "connect(.*\"$runtime/bus\"}.* = 0" "$HARNESS_DIR/full.trace" | sed 's/^[1-9][0-9]*$/yes/')" yes
harness_check "announced itself to the screen reader" \
    "$(grep -c 'sendmsg(.*Embed' "$HARNESS_DIR/full.trace" | sed 's/^[1-9][0-9]*$/yes/')" yes
announced=$(DISPLAY=$HARNESS_DISPLAY xprop -root AT_SPI_BUS | sed -n -E 's/.*unix:path=([^,"]*).*/\1/p')

echo "No session bus, a screen reader's accessibility bus announced on the display:"
folders=$(fresh announced root)
run_session announced root "$folders" "$runtime/at-spi/.*" -- HOME="$HARNESS_DIR/announced-home" \
    TMPDIR="$HARNESS_DIR/announced-tmp" XDG_RUNTIME_DIR="$HARNESS_DIR/announced-runtime"
harness_check "connected to the announced accessibility bus" \
    "$(grep -c "connect(.*\"$announced\"}.* = 0" "$HARNESS_DIR/announced.trace" | sed 's/^[1-9][0-9]*$/yes/')" yes
harness_check "announced itself to the screen reader" \
    "$(grep -c 'sendmsg(.*Embed' "$HARNESS_DIR/announced.trace" | sed 's/^[1-9][0-9]*$/yes/')" yes
harness_stop a11y
harness_stop bus
DISPLAY=$HARNESS_DISPLAY xprop -root -remove AT_SPI_BUS

echo "No session bus (ssh -X, a bare window manager):"
folders=$(fresh nobus root)
run_session nobus root "$folders" "" -- HOME="$HARNESS_DIR/nobus-home" \
    TMPDIR="$HARNESS_DIR/nobus-tmp" XDG_RUNTIME_DIR="$HARNESS_DIR/nobus-runtime"

echo "No runtime folder (XDG_RUNTIME_DIR unset):"
folders=$(fresh noruntime root)
run_session noruntime root "$folders" "" -- HOME="$HARNESS_DIR/noruntime-home" \
    TMPDIR="$HARNESS_DIR/noruntime-tmp"

echo "A user font folder without a cache, as a user without privileges:"
if setpriv --reuid=65534 --regid=65534 --clear-groups -- test -x "$program" 2>/dev/null ||
    { (($(id -u) != 0)) && [[ -x $program ]]; }; then
    user=nobody
    (($(id -u) != 0)) && user=root # already without privileges: run as this user
    folders=$(fresh fonts "$user")
    mkdir -p "$HARNESS_DIR/fonts-home/.local/share/fonts"
    cp "$font" "$HARNESS_DIR/fonts-home/.local/share/fonts/"
    [[ $user == nobody ]] && chown -R 65534:65534 "$HARNESS_DIR/fonts-home"
    run_session fonts "$user" "$folders" "" -- HOME="$HARNESS_DIR/fonts-home" \
        TMPDIR="$HARNESS_DIR/fonts-tmp" XDG_RUNTIME_DIR="$HARNESS_DIR/fonts-runtime"
else
    echo "  SKIP the user without privileges (uid 65534) cannot reach $program: run from a clone it can read"
fi

echo "The X server over TCP, as over ssh -X:"
harness_stop openbox
harness_stop xvfb
number=$HARNESS_DIR/tcp.display
harness_spawn xvfb Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -dpi 96 -listen tcp -ac 3>"$number"
harness_wait_for_file "$number" 10 "X server over TCP" xvfb
HARNESS_DISPLAY=127.0.0.1:$(<"$number")
harness_start_program openbox -- DISPLAY="$HARNESS_DISPLAY" openbox
harness_wait_for_window_manager 10 openbox
folders=$(fresh tcp root)
run_session tcp root "$folders" "" -- HOME="$HARNESS_DIR/tcp-home" TMPDIR="$HARNESS_DIR/tcp-tmp" \
    XDG_RUNTIME_DIR="$HARNESS_DIR/tcp-runtime"
harness_check "connected to the X server over TCP" \
    "$(grep -c 'connect(.*sin_port=htons(60[0-9][0-9]).* = 0' "$HARNESS_DIR/tcp.trace" | sed 's/^[1-9][0-9]*$/yes/')" yes

if ((harness_failures > 0)); then
    echo "FAIL: $harness_failures checks failed"
    exit 1
fi
echo "PASS"
