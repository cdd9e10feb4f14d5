#!/usr/bin/env bash
# The set-up's choice of release, whose package names it installs, for
# samples of /etc/os-release and /etc/debian_version as each kind of system
# ships them. Runs tools/debian-release.sh on copies of the samples: needs no
# root and installs nothing.
#
#   test_release_choice.sh DEBIAN_RELEASE_SCRIPT
set -euo pipefail
choose=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
rows=0
# row SENTENCE EXPECTED_RELEASE NOTE_PATTERN DEBIAN_VERSION  (os-release on standard input)
# NOTE_PATTERN is an extended regular expression the note on standard error
# must match, or "" where the choice needs no note.
row() {
    local sentence=$1 expected=$2 note_pattern=$3 debian_version=$4
    rows=$((rows + 1))
    cat >"$work/os-release"
    printf '%s\n' "$debian_version" >"$work/debian_version"
    local chosen note
    chosen=$("$choose" "$work/os-release" "$work/debian_version" 2>"$work/note") || {
        echo "FAIL: $sentence: the choice ended with an error: $(cat "$work/note")"
        failures=$((failures + 1))
        return
    }
    note=$(cat "$work/note")
    if [[ $chosen != "$expected" ]]; then
        echo "FAIL: $sentence: chose Debian ${chosen:-nothing}'s names, expected Debian $expected's${note:+ (note: $note)}"
        failures=$((failures + 1))
    elif [[ -z $note_pattern && -n $note ]]; then
        echo "FAIL: $sentence: a note where none belongs: $note"
        failures=$((failures + 1))
    elif [[ -n $note_pattern ]] && ! grep -Eq -- "$note_pattern" <<<"$note"; then
        echo "FAIL: $sentence: the note does not say /$note_pattern/: ${note:-(no note)}"
        failures=$((failures + 1))
    else
        echo "ok: $sentence: Debian $chosen's names${note:+ — $note}"
    fi
}

row "Debian 12" 12 "" "12.11" <<'EOF_'
PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"
NAME="Debian GNU/Linux"
VERSION_ID="12"
VERSION="12 (bookworm)"
VERSION_CODENAME=bookworm
ID=debian
HOME_URL="https://www.example.org/"
EOF_

row "Debian 13" 13 "" "13.1" <<'EOF_'
PRETTY_NAME="Debian GNU/Linux 13 (trixie)"
NAME="Debian GNU/Linux"
VERSION_ID="13"
VERSION="13 (trixie)"
VERSION_CODENAME=trixie
DEBIAN_VERSION_FULL=13.1
ID=debian
EOF_

row "Debian testing, known by its code name only" 13 "forky.*testing or unstable" "forky/sid" <<'EOF_'
PRETTY_NAME="Debian GNU/Linux forky/sid"
NAME="Debian GNU/Linux"
VERSION_CODENAME=forky
ID=debian
EOF_

# Testing before Debian 13 came out looked the same under the name trixie.
row "Debian testing of an earlier cycle, before its number" 13 "trixie.*testing or unstable" "trixie/sid" <<'EOF_'
PRETTY_NAME="Debian GNU/Linux trixie/sid"
NAME="Debian GNU/Linux"
VERSION_CODENAME=trixie
ID=debian
EOF_

row "Debian unstable (sid), without a code name in os-release" 13 "forky/sid.*testing or unstable" "forky/sid" <<'EOF_'
PRETTY_NAME="Debian GNU/Linux forky/sid"
NAME="Debian GNU/Linux"
ID=debian
EOF_

row "a numbered Debian release after 13" 13 "Debian 14: using Debian 13" "14.0" <<'EOF_'
PRETTY_NAME="Debian GNU/Linux 14 (forky)"
NAME="Debian GNU/Linux"
VERSION_ID="14"
VERSION="14 (forky)"
VERSION_CODENAME=forky
ID=debian
EOF_

row "Debian 11, too old for Qt 6" 13 "Debian GNU/Linux 11 \(bullseye\) is not a Debian release this set-up knows" "11.11" <<'EOF_'
PRETTY_NAME="Debian GNU/Linux 11 (bullseye)"
NAME="Debian GNU/Linux"
VERSION_ID="11"
VERSION_CODENAME=bullseye
ID=debian
EOF_

row "a system made from Debian, not Debian itself" 13 "Example Linux 5 is not a Debian release this set-up knows" "trixie/sid" <<'EOF_'
PRETTY_NAME="Example Linux 5"
NAME="Example Linux"
VERSION_ID="5"
VERSION_CODENAME=example
ID=examplelinux
ID_LIKE=debian
EOF_

# An os-release that says nothing: an old or stripped system.
row "a system whose os-release is empty" 13 "this system is not a Debian release this set-up knows" "12.0" </dev/null

echo "$((rows - failures)) of $rows samples chose as expected"
((failures == 0))
