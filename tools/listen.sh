#!/usr/bin/env bash
# What a blind user hears and reads: starts Gradomat on a private desktop
# with the Orca screen reader, drives it by keyboard only, and writes what
# Orca spoke and what it put on the braille line after each step.
#
#   tools/listen.sh [PROGRAM] [TRANSCRIPT]
#   tools/listen.sh --transcribe TRANSCRIPT
#
# PROGRAM defaults to build/app/gradomat; TRANSCRIPT (default: standard
# output) receives one "## step" heading per step with the lines Orca spoke
# ("  text") and the braille lines it rendered ("  | cells |", the part a
# display of Orca's width shows, with "^" under the caret cell; a line longer
# than the display follows in full, to be panned). Orca's full debug log and
# the steps' times are kept beside a transcript file (.orca.log, .steps);
# --transcribe writes the transcript again from them.
#
# Orca renders braille lines with or without a display: its debug log holds
# each line as "BRAILLE LINE:" and the displayed part as "VISIBLE: ...,
# cursor=N" (N counts cells from 1; 0 is no caret). A run whose log holds no
# speech or no braille line has recorded nothing: the script then fails.
#
# The desktop is private and leaves nothing behind: an X server (Xvfb, its
# display chosen by the server itself), openbox, a session bus of its own
# with the accessibility bus it starts, speech-dispatcher with espeak-ng
# speaking into ALSA's null device (no sound card needed), and Orca, all
# under a home and runtime folder made for the run. Needs the packages of
# tools/packages/listen.txt (tools/setup.sh listen installs them).
#
# Key presses can race with Orca: each step waits until Orca has been quiet
# for a moment. Orca writes its log in blocks, not line by line, so the
# transcript is made at the end, when Orca has ended: each line Orca spoke
# goes under the step that was under way at the time Orca logged it. The
# transcript is for people to read; the script judges nothing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Each step's heading with the lines Orca spoke and the braille lines it
# rendered while it was under way, in their order; a braille line rendered
# again unchanged, with nothing spoken in between, is left out. Fails when
# the log holds no speech or no braille line at all.
transcribe() { # transcribe STEPS ORCALOG
    perl -e '
        my ($steps, $log) = @ARGV;
        open my $s, "<", $steps or die "listen.sh: no steps in $steps\n";
        my @marks = map { chomp; [split /\t/, $_, 2] } <$s>;
        open my $l, "<", $log or die "listen.sh: no Orca log in $log\n";
        my (%heard, $line, $last, $speech, $braille);
        my $stepAt = sub {
            my ($time) = @_;
            my $step = -1;
            $step++ while $step + 1 < @marks && $marks[$step + 1][0] le $time;
            return $step;
        };
        while (<$l>) {
            if (/^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: \x27(.*?)\x27 ?\{\x27/) {
                my $step = $stepAt->($1);
                $speech++;
                push @{$heard{$step}}, "  $2\n" if $step >= 0;
                undef $last;
            } elsif (/^\d\d:\d\d:\d\d\.\d+ - BRAILLE LINE:  \x27(.*)\x27$/) {
                $line = $1;
            } elsif (defined $line && /^(\d\d:\d\d:\d\d\.\d+) -      VISIBLE:  \x27(.*)\x27, cursor=(\d+)$/) {
                my ($time, $shown, $cursor) = ($1, $2, $3);
                $braille++;
                my $step = $stepAt->($time);
                my $text = "  | $shown |\n";
                $text .= "    " . (" " x ($cursor - 1)) . "^\n" if $cursor > 0;
                # A line longer than what the display shows, to be panned.
                $text .= "    (whole line: $line)\n" if index($line, $shown) < 0 || length($line) > length($shown) && substr($line, -length($shown)) ne $shown;
                my $key = "$step\t$line\t$cursor";
                push @{$heard{$step}}, $text if $step >= 0 && (!defined $last || $last ne $key);
                $last = $key;
                undef $line;
            }
        }
        for my $i (0 .. $#marks) {
            next if $marks[$i][1] eq "";
            print "\n" if $marks[$i][1] =~ /^# /;
            print "$marks[$i][1]\n", @{$heard{$i} // []};
        }
        die "listen.sh: Orca spoke nothing that its log shows ($log)\n" unless $speech;
        die "listen.sh: Orca rendered no braille line that its log shows ($log)\n" unless $braille;
    ' "$1" "$2"
}

if [ "${1:-}" = --transcribe ]; then
    [ $# -eq 2 ] || { echo "usage: $0 --transcribe TRANSCRIPT" >&2; exit 2; }
    head -n 1 "$2" >"$2.new"
    transcribe "$2.steps" "$2.orca.log" >>"$2.new" || { rm -f "$2.new"; exit 1; }
    mv "$2.new" "$2"
    exit 0
fi

program=$(realpath "${1:-build/app/gradomat}")
transcript=${2:-/dev/stdout}
# A transcript may go to a folder not made yet.
[ "$transcript" = /dev/stdout ] || mkdir -p "$(dirname "$transcript")"

for tool in Xvfb openbox dbus-daemon speech-dispatcher orca xdotool; do
    command -v "$tool" >/dev/null || { echo "listen.sh: $tool is missing: install it with tools/setup.sh listen" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || continue
        # Orca may take its time to end, or not end on a polite request.
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON SESSION_MANAGER
export LANG=C.UTF-8 LC_ALL=C.UTF-8 NO_AT_BRIDGE=0 GTK_A11Y=atspi

# ALSA's default device is its null device for everything of this run.
cat >"$HOME/.asoundrc" <<'EOF'
pcm.!default { type null }
ctl.!default { type hw card 0 }
EOF

# The X server picks a free display and writes its number to us.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 -u "$displayfd" display
exec {displayfd}>&-
export DISPLAY=:$display

eval "$(dbus-launch --sh-syntax)"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

# speech-dispatcher reads the user's configuration first: the system's, with
# espeak-ng and ALSA (its default device, the null one) chosen.
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
cat >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
DefaultModule espeak-ng
AudioOutputMethod "alsa"
LogLevel 4
LogDir "$work/speechd"
EOF
mkdir -p "$work/speechd"
speech-dispatcher --run-single --timeout 0 --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
    >"$work/speechd.out" 2>&1 &
pids+=($!)

if [ "$transcript" = /dev/stdout ]; then
    orcalog=$work/orca.log
else
    orcalog=$transcript.orca.log
fi
: >"$orcalog"
# Orca refuses to start beside another Orca of the same user, and --replace
# kills every one of them, other private desktops' included. As root, when
# another one runs, it runs in a process namespace of its own, where it sees
# no other. (Only then: inside a chroot such an Orca logs nothing.)
if [ "$(id -u)" -eq 0 ] && pgrep -u 0 -x orca >/dev/null; then
    unshare --pid --fork --mount-proc --kill-child=SIGTERM orca --debug-file="$orcalog" >"$work/orca.out" 2>&1 &
else
    orca --debug-file="$orcalog" >"$work/orca.out" 2>&1 &
fi
orca_pid=$!
pids+=("$orca_pid")

# Orca is ready once it has said that it is on.
for _ in $(seq 100); do
    grep -q 'SPEECH OUTPUT' "$orcalog" 2>/dev/null && break
    sleep 0.2
done
sleep 2

# The steps as they begin, each with the time of day, as Orca's log writes
# it; an empty title marks time whose speech is left out.
steps=$work/steps
mark() { # mark "heading"
    printf '%s\t%s\n' "$(date +%H:%M:%S.%6N)" "$1" >>"$steps"
}



# Waits until Orca's log has stood still for two seconds (at most 40).
quiet() {
    local last=-1 size
    for _ in $(seq 20); do
        size=$(stat -c %s "$orcalog")
        [ "$size" = "$last" ] && return
        last=$size
        sleep 2
    done
}

versions=$(dpkg-query -W -f='${Package} ${Version}\n' orca 'libqt6core6*' 2>/dev/null | tr '\n' ' ')
echo "# What Orca spoke and brailled, with $(basename "$program"): $versions" >"$transcript"

program_pid=
# Starts the program afresh (ending the one before), so that each part
# begins in the same state: the Standard view, the focus in Celsius.
fresh() { # fresh "title"
    if [ -n "$program_pid" ]; then
        mark ""
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        quiet
    fi
    mark "# $1"
    mark "## The program starts (the focus in Celsius)"
    "$program" >>"$work/gradomat.out" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Gradomat$' >/dev/null
    quiet
}

step() { # step "what the user does" key...
    mark "## $1"
    shift
    for key in "$@"; do
        if [ "${key#type:}" != "$key" ]; then
            xdotool type --delay 150 "${key#type:}"
        elif [ "${key%+*}" != "$key" ]; then
            # The modifier is held down on its own for a moment: with Orca
            # running, a chord sent in one go often does not reach the
            # program as a chord (Alt+O then types an "o").
            xdotool keydown "${key%+*}"
            sleep 0.3
            xdotool key "${key##*+}"
            sleep 0.3
            xdotool keyup "${key%+*}"
        else
            xdotool key "$key"
        fi
        sleep 0.8
    done
    quiet
}

fresh "Results and options"
step "Type 37 in Celsius, Enter" type:37 Return
step "Tab to Fahrenheit" Tab
step "Type 5 over the selected 98.6" type:5
step "Options menu, Down through it" alt+o Down Down Down Down Down
step "Escape" Escape
step "Choose Scientific" alt+o s
step "Choose Standard" alt+o t
step "Choose Integer" alt+o i
step "Choose Floating Point" alt+o f

fresh "The examples list"
step "Type 5 in Celsius" type:5
step "Tab, Tab to the examples list (its face blank)" Tab Tab
step "Alt+Down (open on the blank entry), Down, Down, Up, Escape" alt+Down Down Down Up Escape
step "Down in the closed list" Down
step "Down" Down
step "Up" Up
step "End (the entry that leads back to Absolute Zero)" End
step "Home (Absolute Zero again)" Home
step "The letter s" s
step "Alt+Down (open), Down, Down, Up" alt+Down Down Down Up
step "Up, Enter (choose)" Up Return
step "Down in the closed list (the blank entry)" Down

fresh "A paste over an example"
step "Tab, Tab to the examples list, Down to Absolute Zero" Tab Tab Down
step "Shift+Tab to Fahrenheit, Ctrl+C (copies -460)" shift+Tab ctrl+c
step "Shift+Tab to Celsius, Ctrl+V over its -273" shift+Tab ctrl+v
step "Enter" Return

fresh "The About window and the message box"
step "About by Alt+A" alt+a
step "Enter, Escape on About (nothing happens)" Return Escape
step "Alt+F4 on About" alt+F4
step "Tab to Fahrenheit, About from the Options menu: Alt+O, Right, Enter" Tab alt+o Right Return
step "Alt+F4 on About" alt+F4
step "Shift+Tab to Celsius, type abc, Enter" shift+Tab type:abc Return
step "Enter on the message box" Return

# Last: on Debian 12, Orca has been seen to fall silent for good after these.
fresh "The examples strip"
step "Choose Hide Examples" alt+o h
step "Choose Show Examples" alt+o w

# Ending Orca makes it write out the rest of its log.
mark ""
kill "$program_pid" 2>/dev/null || true
quiet
kill "$orca_pid" 2>/dev/null || true
for _ in $(seq 100); do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done
[ "$transcript" = /dev/stdout ] || cp "$steps" "$transcript.steps"
transcribe "$steps" "$orcalog" >>"$transcript"
