#!/usr/bin/env bash
# The batch program's exit codes as a shell sees them (256 + the negative code) and its Batch.log
# lines for runs that go wrong.
#
#   batch-errors.sh <pylora> <examples folder> <work folder>
set -u
pylora=$1 examples=$2 work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"; mkdir -p "$work"
# The program reads the user settings store: give it a private, empty one.
export PYLORA_SETTINGS_DIR="$work/settings"
mkdir -p "$PYLORA_SETTINGS_DIR"

expect() { # <name> <expected exit code> <expected Batch.log first line> <args...>
    local name=$1 code=$2 line=$3; shift 3
    "$@" >/dev/null 2>&1
    local rc=$?
    [ $rc -eq $code ] || fail "$name: exit code $rc, expected $code"
    local first
    first=$(head -n1 "$work/$name/Batch.log" 2>/dev/null | tr -d '\r')
    [ "$first" = "$line" ] || fail "$name: Batch.log \"$first\", expected \"$line\""
}

mkdir -p "$work/both" && cp "$examples/BearingPiles.pli" "$work/both/"
expect both 246 "Error: Report options '/rt' and '/rp' cannot be used simultaneously. Please remove one of them." \
    "$pylora" /b /rt /rp "$work/both"
[ ! -e "$work/both/BearingPiles.pld" ] || fail "both: something was calculated"

mkdir -p "$work/empty"
expect empty 251 "Could not find any file in folder $work/empty with extension *.pli." "$pylora" /b "$work/empty"

mkdir -p "$work/fault" && cp "$examples/TensionPiles.pli" "$work/fault/"
expect fault 248 "Failed: TensionPiles.pli, see TensionPiles.log" env PYLORA_STANDIN_FAULT=validate-error \
    "$pylora" /b "$work/fault"
grep -q "The next errors were encountered: " "$work/fault/TensionPiles.log" || fail "fault: the log has no kernel errors"
for ext in pld plr plo; do [ ! -e "$work/fault/TensionPiles.$ext" ] || fail "fault: TensionPiles.$ext left behind"; done

# A kernel that breaks down ends its own process, not the batch: the file fails with the message
# in its log, nothing half-written stays, and the run goes on to the next file.
mkdir -p "$work/crash" && cp "$examples/BearingPiles.pli" "$examples/TensionPiles.pli" "$work/crash/"
expect crash 248 "Failed: BearingPiles.pli, see BearingPiles.log" env PYLORA_STANDIN_FAULT=crash \
    "$pylora" /b "$work/crash"
grep -q "The program was shut down during calculation. No results are available." "$work/crash/BearingPiles.log" ||
    fail "crash: the log does not say the calculation was shut down"
grep -q "Failed: TensionPiles.pli" "$work/crash/Batch.log" || fail "crash: the second file was not tried"
for ext in pld plr plo; do [ ! -e "$work/crash/BearingPiles.$ext" ] || fail "crash: BearingPiles.$ext left behind"; done

# A damaged kernel library (a file cut inside its loaded part, which faults while it is mapped)
# ends neither the start-up check nor the batch: every project fails with a line that names the
# library, exit code -8. The program runs from a folder of its own (a hard link), beside the cut
# library.
# The size that damages a library in every build type: half-way through the file bytes of its last
# loadable segment (debug information lies after the segments), and no further than the start of
# the page that holds the segment's end, which the loader writes. Read from the ELF program headers.
damaging_size() { # <library>
    local f=$1 phoff phentsize phnum i base off size best_off=0 best_size=0
    field() { od -An -t "u$2" -j "$1" -N "$2" "$f" | tr -d ' \n'; }
    [ "$(od -An -c -N 5 "$f" | tr -d ' \n')" = "177ELF002" ] || return 1
    phoff=$(field 32 8) phentsize=$(field 54 2) phnum=$(field 56 2)
    for ((i = 0; i < phnum; i++)); do
        base=$((phoff + i * phentsize))
        [ "$(field "$base" 4)" -eq 1 ] || continue # PT_LOAD
        off=$(field $((base + 8)) 8) size=$(field $((base + 32)) 8)
        if [ $((off + size)) -gt $((best_off + best_size)) ]; then best_off=$off best_size=$size; fi
    done
    [ "$best_size" -gt 0 ] || return 1
    local page cut end_page
    page=$(getconf PAGESIZE) cut=$((best_off + best_size / 2)) end_page=$(((best_off + best_size) / page * page))
    if [ "$end_page" -gt "$best_off" ] && [ "$end_page" -lt "$cut" ]; then cut=$end_page; fi
    echo "$cut"
}
mkdir -p "$work/damaged/bin" "$work/damaged/folder" && cp "$examples/BearingPiles.pli" "$work/damaged/folder/"
if ln "$pylora" "$work/damaged/bin/pylora" 2>/dev/null; then
    kernel="$(dirname "$pylora")/libZentraFoundationCalc.so"
    cut=$(damaging_size "$kernel") || fail "damaged: $kernel is no 64-bit ELF library with a loadable segment"
    [ "$cut" -lt "$(stat -c %s "$kernel")" ] || fail "damaged: the cut ($cut) does not shorten $kernel"
    head -c "$cut" "$kernel" >"$work/damaged/bin/libZentraFoundationCalc.so"
    env PYLORA_DATA_DIR="$examples/../data" "$work/damaged/bin/pylora" /b "$work/damaged/folder" \
        >"$work/damaged.out" 2>"$work/damaged.err"
    rc=$?
    [ $rc -eq 248 ] || fail "damaged: exit code $rc, expected 248 ($(head -c 400 "$work/damaged.err"))"
    grep -q "^pylora: Failed: BearingPiles.pli: The calculation kernel library $work/damaged/bin/libZentraFoundationCalc.so is damaged: " \
        "$work/damaged.err" || fail "damaged: no line naming the damaged library: $(grep '^pylora' "$work/damaged.err")"
    grep -qx "Failed: BearingPiles.pli, see BearingPiles.log" <(tr -d '\r' <"$work/damaged/folder/Batch.log") ||
        fail "damaged: Batch.log lacks the failure"
    [ ! -e "$work/damaged/folder/BearingPiles.pld" ] || fail "damaged: a results dump was left behind"
else
    echo "batch errors: SKIPPED the damaged kernel: cannot link the program into a folder of its own" >&2
fi

# Without the table of characteristic soil values nothing is calculated: exit code -7 and the
# reason in Batch.log.
mkdir -p "$work/notable" "$work/nodata" && cp "$examples/BearingPiles.pli" "$work/notable/"
env PYLORA_DATA_DIR="$work/nodata" "$pylora" /b "$work/notable" >/dev/null 2>"$work/notable.err"
rc=$?
[ $rc -eq 249 ] || fail "notable: exit code $rc, expected 249"
# One failure, one line on standard error.
[ "$(grep -c . "$work/notable.err")" -eq 1 ] && grep -q "^pylora: .*NEN6740Table1.dat is not found" "$work/notable.err" ||
    fail "notable: not one line naming the table on standard error: $(cat "$work/notable.err")"
grep -q "NEN6740Table1.dat is not found" "$work/notable/Batch.log" || fail "notable: Batch.log does not name the table"
[ ! -e "$work/notable/BearingPiles.pld" ] || fail "notable: something was calculated"

# Files too large to read, and files that are no files, are refused at once and said: a project's
# settings file of 2 GB (the project is calculated with the default settings, its log says why), a
# batch settings file of 2 GB, and the user's settings file as a pipe or a link to /dev/zero.
mkdir -p "$work/bigpls" && cp "$examples/BearingPiles.pli" "$work/bigpls/"
truncate -s 2G "$work/bigpls/BearingPiles.pls"
expect bigpls 0 "Succeeded with warnings/errors: BearingPiles.pli, see BearingPiles.log" \
    timeout 120 "$pylora" /b "$work/bigpls"
grep -q "The project's settings file could not be read (Cannot open file \"$work/bigpls/BearingPiles.pls\": the file is larger than 128 MB)" \
    "$work/bigpls/BearingPiles.log" || fail "bigpls: the log does not say why the settings file was not read"
mkdir -p "$work/bigini" && truncate -s 2G "$work/bigini/run.ini"
(cd "$work/bigini" && timeout 60 "$pylora" /b "$work/bigini/run.ini" >/dev/null 2>&1)
rc=$?
[ $rc -eq 251 ] || fail "bigini: exit code $rc, expected 251"
grep -q "^The ini-file ($work/bigini/run.ini) cannot be read: Cannot open file \"$work/bigini/run.ini\": the file is larger than 128 MB" \
    "$work/bigini/Batch.log" || fail "bigini: Batch.log does not say why the settings file was not read"
for kind in pipe zero; do
    mkdir -p "$work/user-$kind"
    if [ $kind = pipe ]; then mkfifo "$work/user-$kind/CurrentUser.ini"; else ln -s /dev/zero "$work/user-$kind/CurrentUser.ini"; fi
    rm -f "$work/bigpls/BearingPiles.pld"
    PYLORA_SETTINGS_DIR="$work/user-$kind" timeout 120 "$pylora" /b "$work/bigpls" >/dev/null 2>"$work/user-$kind.err"
    rc=$?
    # Every preference takes its default and the run says so, in Batch.log and on standard error,
    # then calculates as usual; the file is written back, so a link in its place is not followed.
    [ $rc -eq 0 ] || fail "user settings as $kind: exit code $rc, expected 0"
    if [ $kind = pipe ]; then why="it is a pipe, not a regular file"; else why="the file is a symbolic link, which is not followed"; fi
    grep -q "CurrentUser.ini\": $why" "$work/user-$kind.err" || fail "user settings as $kind: $(cat "$work/user-$kind.err")"
    grep -q "Cannot read the settings file \"$work/user-$kind/CurrentUser.ini\": $why; every preference takes its default" \
        "$work/bigpls/Batch.log" || fail "user settings as $kind: Batch.log does not say why the settings were not read"
    [ "$(tr -d '\r' < "$work/bigpls/Batch.log" | grep . | tail -n 1)" = "Succeeded with warnings/errors: BearingPiles.pli, see BearingPiles.log" ] ||
        fail "user settings as $kind: the project was not calculated: $(tail -n 3 "$work/bigpls/Batch.log")"
    [ -f "$work/bigpls/BearingPiles.pld" ] || fail "user settings as $kind: no results dump"
    if [ $kind = pipe ]; then [ -p "$work/user-$kind/CurrentUser.ini" ]; else [ -L "$work/user-$kind/CurrentUser.ini" ]; fi ||
        fail "user settings as $kind: the settings file was replaced"
done

# Outputs that are links to files outside the folder (a folder from a zip or a share): none is
# read or followed. Batch.log, the log and the dump are replaced by files of the run's own, and
# what the links lead to stays as it was and goes into none of them.
mkdir -p "$work/links" "$work/outside" && cp "$examples/BearingPiles.pli" "$work/links/"
for f in Batch.log BearingPiles.log BearingPiles.pld; do
    printf 'PRIVATE KEY of %s\r\n' "$f" > "$work/outside/$f"
    ln -s "$work/outside/$f" "$work/links/$f"
done
timeout 120 "$pylora" /b "$work/links" >/dev/null 2>&1
rc=$?
[ $rc -eq 0 ] || fail "links: exit code $rc, expected 0"
for f in Batch.log BearingPiles.log BearingPiles.pld; do
    # The log of a run without messages is removed as the run starts, and not written.
    if [ $f != BearingPiles.log ] || [ -e "$work/links/$f" ] || [ -L "$work/links/$f" ]; then
        [ -f "$work/links/$f" ] && [ ! -L "$work/links/$f" ] || fail "links: $f is not a file of the run's own"
        ! grep -q "PRIVATE KEY" "$work/links/$f" || fail "links: $f holds what its link led to"
    fi
    [ "$(cat "$work/outside/$f")" = "$(printf 'PRIVATE KEY of %s\r\n' "$f")" ] || fail "links: the target of $f changed"
done
grep -q "BearingPiles.pli" "$work/links/Batch.log" || fail "links: Batch.log does not name the project"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$pylora" "$work/fault/TensionPiles.pli" >/dev/null 2>&1
[ $? -eq 2 ] || fail "without /b and without a display the program must refuse to start its windows"
echo "batch errors: OK"
