#!/usr/bin/env bash
# Batch runs as a user meets them, one case per row: the exit code as the shell sees it (256 + the
# negative code), the one line on standard error that names the cause, the lines of Batch.log and
# of the project's .log, and the files that must stay as they were. Cases that depend on file
# permissions run as a user whom the permissions bind ("nobody" through setpriv when the tests run
# as root); they are skipped with a message where that is not possible.
#
#   batch-cases.sh <pylora> <examples folder> <work folder>
set -u
pylora=$1 examples=$2 work=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
rm -rf "$work"; mkdir -p "$work"; chmod 755 "$work"
export PYLORA_SETTINGS_DIR="$work/settings"
mkdir -p "$PYLORA_SETTINGS_DIR"; chmod 777 "$PYLORA_SETTINGS_DIR"

# The user of the permission cases.
asuser=()
if [ "$(id -u)" -eq 0 ]; then
    if setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
        # Its own settings folder: the files root's runs leave are not the other user's to read.
        mkdir -p "$work/settings-nobody"; chown 65534:65534 "$work/settings-nobody"
        asuser=(setpriv --reuid=65534 --regid=65534 --clear-groups -- env PYLORA_SETTINGS_DIR="$work/settings-nobody")
    else
        asuser=(none)
    fi
fi

# run <case> <args...>: the program in the case's folder; its exit code, standard error and output.
run() {
    local dir=$work/$1; shift
    (cd "$dir" && "$@" >"$dir.out" 2>"$dir.err" </dev/null)
    echo $? >"$dir.rc"
}
# expect <case> <exit code> <standard-error line> [<Batch.log line>]: the code, the cause on
# standard error (a "pylora: " line, compared whole) and, when given, a line of Batch.log (in the
# batch folder, or in the current folder when that one is read-only).
expect() {
    local name=$1 code=$2 line=$3 log=${4:-}
    local dir=$work/$name
    local rc; rc=$(cat "$dir.rc")
    [ "$rc" -eq "$code" ] || fail "$name: exit code $rc, expected $code (stderr: $(head -c 300 "$dir.err"))"
    if [ -n "$line" ]; then
        grep -qxF -- "pylora: $line" "$dir.err" ||
            fail "$name: standard error lacks \"pylora: $line\"; it holds: $(cat "$dir.err")"
    elif grep -q "^pylora: " "$dir.err"; then
        fail "$name: a failure line on standard error: $(cat "$dir.err")"
    fi
    if [ -n "$log" ]; then
        local batchlog; batchlog=$(find "$dir" -name Batch.log | head -n1)
        tr -d '\r' <"${batchlog:-/dev/null}" | grep -qxF -- "$log" ||
            fail "$name: Batch.log lacks \"$log\""
    fi
}
logline() { # <file> <line>: the .log (or any text file) holds the line
    tr -d '\r' <"$1" 2>/dev/null | grep -qxF -- "$2" || fail "$(basename "$1") lacks \"$2\""
}
project() { # <case> <file name in the case's folder>
    mkdir -p "$(dirname "$work/$1/$2")"
    cp "$examples/BearingPiles.pli" "$work/$1/$2"
}

# ---- Names outside Windows-1252 ------------------------------------------------------------------
mkdir -p "$work/names"
project names "Łódź/plan.pli"
run names "$pylora" /b /rp "Łódź"
expect names 0 "" "Succeeded: plan.pli"
for f in plan.pld plan.pdf; do [ -s "$work/names/Łódź/$f" ] || fail "names: Łódź/$f was not written"; done
[ ! -e "$work/names/Łódź/plan.log" ] || fail "names: plan.log written: $(tr -d '\r' <"$work/names/Łódź/plan.log")"
# Calculated once more: the project and its results are read again from the same folder.
run names "$pylora" /b /rt "Łódź"
expect names 0 "" "Succeeded: plan.pli"
[ -s "$work/names/Łódź/plan.txt" ] || fail "names: the second run wrote no report"

mkdir -p "$work/cjk"
project cjk "site/基础.pli"
run cjk "$pylora" /b /rt "$work/cjk/site"
expect cjk 0 "" "Succeeded: 基础.pli"
[ -s "$work/cjk/site/基础.txt" ] || fail "cjk: no report beside 基础.pli"

# ---- The command line ----------------------------------------------------------------------------
# A missing path right below "/" (run as a user who cannot write "/", where Batch.log would go).
if [ "${asuser[0]:-}" != none ]; then
    mkdir -p "$work/rootpath"; [ "$(id -u)" -eq 0 ] && chown 65534:65534 "$work/rootpath"
    missing=/nosuchfolder-$$
    run rootpath "${asuser[@]}" "$pylora" /b "$missing"
    expect rootpath 251 "The given batch file/folder $missing could not be found." \
        "The given batch file/folder $missing could not be found."
fi

mkdir -p "$work/unknown"; project unknown "folder/a.pli"
run unknown "$pylora" /b /xyz folder
expect unknown 2 "Unknown switch \"/xyz\". The switches are /b, /p, /rt, /rp, /cmi, /dsp, /dsc, /NS, /MW=n and /MH=n. Nothing was done."
[ ! -e "$work/unknown/folder/a.pld" ] || fail "unknown: a project was calculated"

mkdir -p "$work/both"; project both "folder/a.pli"
run both "$pylora" /b /rt /rp folder
expect both 246 "Error: Report options '/rt' and '/rp' cannot be used simultaneously. Please remove one of them."

mkdir -p "$work/noproject/folder"
run noproject "$pylora" /b /p folder/none.pli
expect noproject 251 "The given batch file/folder folder/none.pli could not be found."

# ---- A failed run leaves no earlier results ------------------------------------------------------
mkdir -p "$work/stale/folder"
printf 'not a project\r\n' >"$work/stale/folder/bad.pli"
printf 'old\r\n' >"$work/stale/folder/bad.pld"; printf 'old\r\n' >"$work/stale/folder/bad.pdf"
project stale "folder/good.pli"
run stale "$pylora" /b /rp folder
grep -q "^pylora: Failed: bad.pli: " "$work/stale.err" || fail "stale: no failure line for bad.pli: $(cat "$work/stale.err")"
[ "$(cat "$work/stale.rc")" -eq 250 ] || fail "stale: exit code $(cat "$work/stale.rc"), expected 250"
for f in bad.pld bad.pdf; do [ ! -e "$work/stale/folder/$f" ] || fail "stale: the earlier $f stays"; done
logline "$work/stale/folder/bad.log" "The earlier results of this project were removed: bad.pld, bad.pdf."
[ -s "$work/stale/folder/good.pdf" ] || fail "stale: the good project got no report"

# ---- Interrupts ----------------------------------------------------------------------------------
# The kernel is stuck; the run is interrupted once it is inside (its results dump has a head).
interrupt() { # <case> <number of interrupts>
    local name=$1 count=$2 dir=$work/$1
    mkdir -p "$dir"; project "$name" "folder/a.pli"; project "$name" "folder/b.pli"
    (cd "$dir" && exec env PYLORA_STANDIN_FAULT=hang "$pylora" /b folder >"$dir.out" 2>"$dir.err" </dev/null) &
    local pid=$! i
    for i in $(seq 1 400); do [ -s "$dir/folder/a.pld" ] && break; sleep 0.05; done
    kill -INT "$pid" 2>/dev/null
    if [ "$count" -gt 1 ]; then
        # The second interrupt once the first one has been taken (signals of one kind do not queue).
        for i in $(seq 1 400); do grep -q "interrupted:" "$dir.err" && break; sleep 0.05; done
        kill -INT "$pid" 2>/dev/null
    fi
    wait "$pid"; echo $? >"$dir.rc"
}
interrupt ctrlc 1
expect ctrlc 248 "Batch calculation aborted by user" "Batch calculation aborted by user"
[ ! -e "$work/ctrlc/folder/b.pld" ] || fail "ctrlc: the run went on to the next file"
interrupt ctrlc2 2
[ "$(cat "$work/ctrlc2.rc")" -eq 248 ] || fail "ctrlc2: exit code $(cat "$work/ctrlc2.rc"), expected 248"
grep -q "interrupted again" "$work/ctrlc2.err" || fail "ctrlc2: the second interrupt did not end the run"

# ---- Permissions, as a user whom they bind -------------------------------------------------------
if [ "${asuser[0]:-}" = none ]; then
    echo "batch cases: SKIPPED the permission cases: cannot run as another user" >&2
else
    mine() { [ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$@"; }
    # A read-only batch folder: exit -4, the log in the (writable) current folder.
    mkdir -p "$work/rofolder/folder"; project rofolder "folder/a.pli"; mine "$work/rofolder"
    chmod 555 "$work/rofolder/folder"
    run rofolder "${asuser[@]}" "$pylora" /b folder
    expect rofolder 252 "The given batch folder \"folder\" is read only." "The given batch folder \"folder\" is read only."
    [ ! -e "$work/rofolder/folder/a.pld" ] || fail "rofolder: a project was calculated"

    # A read-only results dump is neither replaced nor removed: the file fails with its reason.
    mkdir -p "$work/ropld/folder"; project ropld "folder/r.pli"; printf 'old dump\r\n' >"$work/ropld/folder/r.pld"
    mine "$work/ropld"; chmod 444 "$work/ropld/folder/r.pld"
    run ropld "${asuser[@]}" "$pylora" /b folder
    reason='The file "r.pld" is read-only and is not replaced: the project is not calculated.'
    expect ropld 248 "Failed: r.pli: $reason" "Failed: r.pli, see r.log"
    logline "$work/ropld/folder/r.log" "$reason"
    [ "$(cat "$work/ropld/folder/r.pld")" = $'old dump\r' ] || fail "ropld: r.pld was changed"
    [ "$(stat -c %a "$work/ropld/folder/r.pld")" = 444 ] || fail "ropld: r.pld lost its mode"

    # A read-only log as well: the reason goes into Batch.log and onto standard error.
    mkdir -p "$work/rolog/folder"; project rolog "folder/r.pli"; printf 'old\r\n' >"$work/rolog/folder/r.pld"
    printf 'old log\r\n' >"$work/rolog/folder/r.log"; mine "$work/rolog"
    chmod 444 "$work/rolog/folder/r.pld" "$work/rolog/folder/r.log"
    run rolog "${asuser[@]}" "$pylora" /b folder
    reason='The files "r.pld", "r.log" are read-only and are not replaced: the project is not calculated.'
    expect rolog 248 "Failed: r.pli: $reason" "$reason"
    [ "$(cat "$work/rolog/folder/r.log")" = $'old log\r' ] || fail "rolog: r.log was changed"

    # A read-only project is read and calculated, never written back.
    mkdir -p "$work/ropli/folder"; project ropli "folder/r.pli"; mine "$work/ropli"
    chmod 444 "$work/ropli/folder/r.pli"; before=$(md5sum <"$work/ropli/folder/r.pli")
    run ropli "${asuser[@]}" "$pylora" /b folder
    expect ropli 0 "" "Succeeded: r.pli"
    [ "$(md5sum <"$work/ropli/folder/r.pli")" = "$before" ] || fail "ropli: r.pli was rewritten"
    [ "$(stat -c %a "$work/ropli/folder/r.pli")" = 444 ] || fail "ropli: r.pli lost its mode"
fi

[ $failures -eq 0 ] || exit 1
echo "batch cases: OK"
