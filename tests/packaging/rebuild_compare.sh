#!/bin/bash
# Builds the Debian package a second time, the way another packager would:
# from a fresh copy of the source in another folder (files with new times,
# as a fresh clone has), with the build folder outside the source, at a later
# moment, under another umask, locale, time zone and user name. The package
# must come out byte for byte the same as the first one, and a plain
# installation the same files with the same permissions as the first.
# When they differ, it names what differs (with diffoscope when installed).
#
#   rebuild_compare.sh CMAKE SOURCE BUILD_TYPE GENERATOR CXX CXX_FLAGS
#                      DEBIAN_FLAGS FIRST_DEB FIRST_STAGE WORK_PARENT [DIFFOSCOPE]
#
# The second build goes into a new folder under WORK_PARENT, a folder of the
# first build: on the same file system, since cpack adds the folders' own
# sizes to Installed-Size, and a folder's size depends on the file system
# (4096 bytes on ext4, a few on tmpfs).
#
# Only what the package needs is built (no tests, no benchmarks). The
# package step itself runs under umask 022: cpack gives the .deb's three
# parts the permissions its umask leaves, as docs/packaging.md says.
set -u
cmake=$1 source=$2 build_type=$3 generator=$4 cxx=$5 cxx_flags=$6
debian_flags=$7 first_deb=$8 first_stage=$9 work_parent=${10} diffoscope=${11:-}

work=$(mktemp -d -p "$work_parent" rebuild.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "$*"; }

# --- A fresh copy of the source ---------------------------------------------
# The files git knows, as they stand in the work tree; from a tarball, every
# file but the build folders (those holding a CMakeCache.txt). Unpacked with
# the time of unpacking, as a clone has.
src=$work/elsewhere/gradomat-second-copy
mkdir -p "$src"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard \
        | tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null)
else
    tar -C "$source" --exclude-tag-all=CMakeCache.txt --exclude=.git -cf - .
fi | tar -xmf - -C "$src" || { say "FAIL: could not copy the source"; exit 1; }

# --- Another packager's surroundings -----------------------------------------
locale=C.UTF-8
for candidate in de_DE.utf8 fr_FR.utf8 en_GB.utf8; do
    if locale -a 2>/dev/null | grep -qx "$candidate"; then locale=$candidate; break; fi
done
build=$work/b
export LANG=$locale LC_ALL=$locale TZ=UTC-14
export USER=gradomat-second-packager LOGNAME=gradomat-second-packager
export HOME=$work/home
mkdir -p "$HOME"
say "Second build in $build from $src, locale $locale, TZ $TZ, user $USER, umask 0002"

umask 0002
"$cmake" -S "$src" -B "$build" -G "$generator" \
    -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="$cxx_flags" -DGRADOMAT_DEBIAN_BUILD_FLAGS="$debian_flags" \
    -DBUILD_TESTING=OFF -DGRADOMAT_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log"; say "FAIL: configure failed"; exit 1; }
"$cmake" --build "$build" >"$work/build.log" 2>&1 \
    || { tail -50 "$work/build.log"; say "FAIL: build failed"; exit 1; }
"$cmake" --install "$build" --prefix "$work/stage" >/dev/null \
    || { say "FAIL: cmake --install failed"; exit 1; }
(umask 0022 && "$cmake" --build "$build" --target package) >"$work/package.log" 2>&1 \
    || { cat "$work/package.log"; say "FAIL: cpack failed"; exit 1; }

# The comparisons speak plain English, in UTC.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC0
second_deb=$build/$(basename "$first_deb")
if [[ ! -f $second_deb ]]; then
    say "FAIL: the second build made no $(basename "$first_deb"):"; ls "$build"; exit 1
fi

# --- The installed files -----------------------------------------------------
listing() { (cd "$1" && find . -printf '%M %p\n' | LC_ALL=C sort); }
if ! diff <(listing "$first_stage") <(listing "$work/stage") >"$work/stage.diff"; then
    say "FAIL: the installations differ in their files or permissions (< first, > second):"
    cat "$work/stage.diff"; fail=1
fi
if ! diff -r -q "$first_stage" "$work/stage" >"$work/stage-content.diff"; then
    say "FAIL: installed files differ in content:"; cat "$work/stage-content.diff"; fail=1
fi

# --- The package's time ------------------------------------------------------
# Without SOURCE_DATE_EPOCH, every time in the package is the changelog's.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]] && command -v dpkg-parsechangelog >/dev/null; then
    stamp=$(dpkg-parsechangelog -l "$build/packaging/changelog" -STimestamp)
    expected=$(date -d "@$stamp" '+%Y-%m-%d %H:%M')
    times=$(dpkg-deb --fsys-tarfile "$second_deb" | tar -tv | awk '{print $4, $5}' | sort -u)
    if [[ $times != "$expected" ]]; then
        say "FAIL: the package's files carry the times"; say "$times"
        say "instead of the changelog's, $expected"; fail=1
    else
        say "Every file in the package carries the changelog's time, $expected UTC"
    fi
fi

# --- The package -------------------------------------------------------------
first_sum=$(sha256sum <"$first_deb" | cut -d' ' -f1)
second_sum=$(sha256sum <"$second_deb" | cut -d' ' -f1)
say "first  $first_sum  $first_deb"
say "second $second_sum  $second_deb"
if [[ $first_sum != "$second_sum" ]]; then
    fail=1
    say "FAIL: the two packages differ"
    for n in 1 2; do
        deb=$first_deb; [[ $n == 2 ]] && deb=$second_deb
        mkdir -p "$work/x$n"
        (cd "$work/x$n" && ar tv "$deb" >ar.list)
        dpkg-deb -R "$deb" "$work/x$n/root"
        dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time >"$work/x$n/data.list"
    done
    say "--- Parts of the .deb (< first, > second):"
    diff "$work/x1/ar.list" "$work/x2/ar.list"
    say "--- Entries of data.tar, with owner, permissions and time:"
    diff "$work/x1/data.list" "$work/x2/data.list"
    say "--- Files whose content differs:"
    diff -r -q "$work/x1/root" "$work/x2/root"
    if [[ -n $diffoscope && -x $diffoscope ]]; then
        say "--- diffoscope (first 200 lines):"
        timeout 600 "$diffoscope" --text - "$first_deb" "$second_deb" 2>&1 | head -n 200
    else
        say "(install diffoscope for a readable account of the difference)"
    fi
fi
if [[ $fail == 0 ]]; then
    say "The second package is the same, byte for byte"
fi
exit $fail
