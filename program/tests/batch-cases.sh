#!/usr/bin/env bash
# Batch runs as a user meets them, one case per row: the exit code as the shell sees it (256 + the
# negative code), the one line on standard error that names the cause, the lines of Batch.log and
# of the project's .log, and the files that must stay as they were. The cases that depend on file
# permissions run as the user who runs the tests and, when that is root (whom access(2) lets write
# anything), once more as a user whom the permissions bind ("nobody" through setpriv): a read-only
# file or folder binds every user alike.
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
inframe() { # <log file> <line>: the line stands in the log before its end marker
    sed -n '/^\[END OF LOG FILE\]/q;p' <(tr -d '\r' <"$1" 2>/dev/null) | grep -qxF -- "$2" ||
        fail "$(basename "$1") lacks \"$2\" before its end marker"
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

# ---- A run calculates what it names ---------------------------------------------------------------
# The first project of a run names the kernel that calculated it in its dump's echo.
mkdir -p "$work/externals"; project externals "folder/a.pli"
run externals "$pylora" /b folder
expect externals 0 "" "Succeeded: a.pli"
[ "$(tr -d '\r' <"$work/externals/folder/a.pld" | sed -n '/^\[VERSION EXTERNALS\]$/,/^\[END OF VERSION EXTERNALS\]$/p')" = \
  "$(printf '[VERSION EXTERNALS]\nZentraFoundationCalc.dll=1.0.0.0\n[END OF VERSION EXTERNALS]')" ] ||
    fail "externals: the dump's echo does not name the kernel: $(tr -d '\r' <"$work/externals/folder/a.pld" | sed -n 10,22p)"
# A trajectory of more levels than a calculation has (-12 to -30 m at 0.10 m: 181), or one deeper
# than the CPTs allow, is refused with its reason, as the calculation page's Start refuses it (the
# numbers with "." whatever the system's separator: /dsp).
trajectory() { # <case> <end> <interval>
    mkdir -p "$work/$1/folder"
    sed -e "s/^  -18.00 : Trajectory end \[m\]/  $2 : Trajectory end [m]/" \
        -e "s/^    0.50 : Trajectory interval \[m\]/    $3 : Trajectory interval [m]/" \
        "$examples/BearingPiles.pli" >"$work/$1/folder/a.pli"
    run "$1" "$pylora" /b /rp /dsp folder
}
trajectory levels -30.00 0.10
expect levels 248 "Failed: a.pli: PRELIMINARY DESIGN: Trajectory (-12 m to -30 m at 0.1 m) has 181 levels, more than the 151 allowed: increase the interval (to at least 0.12 m)" \
    "Failed: a.pli, see a.log"
[ ! -e "$work/levels/folder/a.pld" ] && [ ! -e "$work/levels/folder/a.pdf" ] || fail "levels: results were written"
trajectory deep -30.00 0.12
expect deep 248 "Failed: a.pli: TRAJECTORY: The end of the trajectory is too deep." "Failed: a.pli, see a.log"
inframe "$work/deep/folder/a.log" "This allowed minimum level for end is -19.69 m."

# ---- A failed run leaves no earlier results ------------------------------------------------------
mkdir -p "$work/stale/folder"
# A project (its version block) that cannot be read loses its earlier results; a file that is no
# project (no version block) removes nothing.
printf '[VERSION]\r\nPylora=3\r\n[END OF VERSION]\r\n\r\nnot a project\r\n' >"$work/stale/folder/bad.pli"
printf 'old\r\n' >"$work/stale/folder/bad.pld"; printf 'old\r\n' >"$work/stale/folder/bad.pdf"
printf 'not a project\r\n' >"$work/stale/folder/none.pli"; printf 'old\r\n' >"$work/stale/folder/none.pdf"
project stale "folder/good.pli"
run stale "$pylora" /b /rp folder
grep -q "^pylora: Failed: bad.pli: " "$work/stale.err" || fail "stale: no failure line for bad.pli: $(cat "$work/stale.err")"
[ "$(cat "$work/stale.rc")" -eq 250 ] || fail "stale: exit code $(cat "$work/stale.rc"), expected 250"
for f in bad.pld bad.pdf; do [ ! -e "$work/stale/folder/$f" ] || fail "stale: the earlier $f stays"; done
inframe "$work/stale/folder/bad.log" "The earlier results of this project were removed: bad.pld, bad.pdf."
[ "$(cat "$work/stale/folder/none.pdf")" = "$(printf 'old\r')" ] || fail "stale: none.pdf of no project went"
[ -s "$work/stale/folder/good.pdf" ] || fail "stale: the good project got no report"

# A project its own checks refuse: the one line on standard error names the first error of its
# log, not only the section that holds it.
mkdir -p "$work/invalid/folder"; project invalid "folder/bad.pli"
sed -i '/^\[POSITIONS - BEARING PILES\]/,/^\[END OF POSITIONS/{/^     1 /s/     -1\.00/   5000.00/}' "$work/invalid/folder/bad.pli"
run invalid "$pylora" /b folder
expect invalid 248 "Failed: bad.pli: POSITIONS: 1: Pile head level (5000 m) is outside its limits (-1000 - 1000)" \
    "Failed: bad.pli, see bad.log"
[ "$(grep -c '^pylora: ' "$work/invalid.err")" -eq 1 ] || fail "invalid: not one line on standard error: $(cat "$work/invalid.err")"
inframe "$work/invalid/folder/bad.log" " - Pile head level (5000 m) is outside its limits (-1000 - 1000)"

# Two runs on one folder, each on one of its projects: Batch.log keeps both runs' verdicts, the
# later run's after an empty line.
mkdir -p "$work/tworuns/folder"; project tworuns "folder/a.pli"; project tworuns "folder/b.pli"
run tworuns "$pylora" /b folder/a.pli
run tworuns "$pylora" /b folder/b.pli
[ "$(tr -d '\r' <"$work/tworuns/folder/Batch.log")" = $'Succeeded: a.pli\n\nSucceeded: b.pli' ] ||
    fail "tworuns: Batch.log does not hold both runs: $(cat "$work/tworuns/folder/Batch.log")"

# ---- One run per project -------------------------------------------------------------------------
# A project whose lock another run holds (here the test, through flock(1)) is left to that run: the
# run says so and fails that project, the other projects are calculated, and the results dump
# that stands stays whole.
mkdir -p "$work/busy/folder"; project busy "folder/a.pli"; project busy "folder/b.pli"
run busy "$pylora" /b folder
before=$(md5sum <"$work/busy/folder/a.pld")
rm -f "$work/busy/folder/b.pld"
(cd "$work/busy" && flock folder/.a.pli.lock "$pylora" /b folder >"$work/busy.out" 2>"$work/busy.err" </dev/null)
echo $? >"$work/busy.rc"
busyline="Failed: a.pli: The project a.pli is being calculated by another run; it is not calculated now."
expect busy 248 "$busyline" "$busyline"
[ "$(md5sum <"$work/busy/folder/a.pld")" = "$before" ] || fail "busy: the dump of the busy project was touched"
[ "$(grep -c '^\[END OF DUMPFILE\]' "$work/busy/folder/b.pld")" -eq 1 ] || fail "busy: b.pld is not one whole dump"
logline "$work/busy/folder/Batch.log" "Succeeded: b.pli"
# Free again: calculated, one whole dump, nothing of the run left beside it.
run busy "$pylora" /b folder
expect busy 0 "" "Succeeded: a.pli"
[ "$(grep -c '^\[END OF DUMPFILE\]' "$work/busy/folder/a.pld")" -eq 1 ] || fail "busy: a.pld is not one whole dump"
left=$(cd "$work/busy/folder" && ls -A | grep -v -x -e a.pli -e b.pli -e a.pld -e b.pld -e a.plr -e b.plr -e Batch.log)
[ -z "$left" ] || fail "busy: the runs left files behind: $left"

# ---- Names with control characters ---------------------------------------------------------------
# A newline cannot forge a line of Batch.log, a terminal escape never reaches standard error as it is.
mkdir -p "$work/controls/folder"; project controls "folder/x"$'\n'"Succeeded: y.pli"
printf 'not a project\r\n' >"$work/controls/folder/"$'\e'"[31mred.pli"
run controls "$pylora" /b folder
grep -qF 'pylora: Failed: \x1b[31mred.pli: ' "$work/controls.err" ||
    fail "controls: no escaped failure line: $(cat -v "$work/controls.err")"
! grep -q $'\e' "$work/controls.err" "$work/controls/folder/Batch.log" || fail "controls: an escape character was written"
logline "$work/controls/folder/Batch.log" 'Succeeded: x\nSucceeded: y.pli'
[ "$(grep -c '^Succeeded' "$work/controls/folder/Batch.log")" -eq 1 ] || fail "controls: a forged line in Batch.log"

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

# An interrupted run keeps what the interrupted project had: its earlier results dump and report,
# byte for byte, beside a log that says the calculation was aborted and the results kept.
mkdir -p "$work/keep/folder"; project keep "folder/a.pli"
run keep "$pylora" /b /rp folder
sums=$(cd "$work/keep/folder" && md5sum a.pld a.pdf)
(cd "$work/keep" && exec env PYLORA_STANDIN_FAULT=hang "$pylora" /b /rp folder >"$work/keep.out" 2>"$work/keep.err" </dev/null) &
pid=$!
for i in $(seq 1 400); do ls -A "$work/keep/folder" | grep -q '^\.~a\.run\.pld$' && break; sleep 0.05; done
kill -INT "$pid" 2>/dev/null; wait "$pid"; echo $? >"$work/keep.rc"
expect keep 248 "Failed: a.pli: Calculation aborted by user" "Batch calculation aborted by user"
[ "$(cd "$work/keep/folder" && md5sum a.pld a.pdf)" = "$sums" ] || fail "keep: the earlier a.pld or a.pdf changed"
inframe "$work/keep/folder/a.log" "The earlier results of this project were kept: a.pld, a.pdf."
left=$(ls -A "$work/keep/folder" | grep '^\.' || true)
[ -z "$left" ] || fail "keep: the interrupted run left $left"

# A kernel whose version information never answers (asked before the run): one interrupt ends the
# run, with the project's failure, its log, Batch.log, and nothing of the run left behind.
mkdir -p "$work/versionhang/folder"; project versionhang "folder/a.pli"
(cd "$work/versionhang" && exec env PYLORA_STANDIN_FAULT=version-hang "$pylora" /b folder \
    >"$work/versionhang.out" 2>"$work/versionhang.err" </dev/null) &
pid=$!
for i in $(seq 1 400); do ls -A "$work/versionhang/folder" | grep -q '^\.~a\.run\.pld$' && break; sleep 0.05; done
sleep 0.5
kill -INT "$pid" 2>/dev/null; wait "$pid"; echo $? >"$work/versionhang.rc"
expect versionhang 248 "Failed: a.pli: Calculation aborted by user" "Failed: a.pli, see a.log"
logline "$work/versionhang/folder/Batch.log" "Batch calculation aborted by user"
left=$(ls -A "$work/versionhang/folder" | grep '^\.' || true)
[ -z "$left" ] || fail "versionhang: the run left $left"

# A run killed outright (SIGKILL) during its second project: Batch.log holds the line of the first,
# and the second's earlier results and report stand as they were (the new ones are made under
# hidden names).
mkdir -p "$work/killed/folder"; printf 'not a project\r\n' >"$work/killed/folder/a.pli"; project killed "folder/b.pli"
printf 'old report\r\n' >"$work/killed/folder/b.pdf"; printf 'old dump\r\n' >"$work/killed/folder/b.pld"
(cd "$work/killed" && exec env PYLORA_STANDIN_FAULT=hang "$pylora" /b /rp folder >"$work/killed.out" 2>"$work/killed.err" </dev/null) &
pid=$!
for i in $(seq 1 400); do ls -A "$work/killed/folder" | grep -q '^\.~b\.run\.pld$' && break; sleep 0.05; done
kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
grep -q "^Failed: a.pli" <(tr -d '\r' <"$work/killed/folder/Batch.log" 2>/dev/null) || fail "killed: Batch.log lacks the first file's line"
[ "$(cat "$work/killed/folder/b.pdf")" = $'old report\r' ] || fail "killed: the earlier b.pdf changed"
[ "$(cat "$work/killed/folder/b.pld")" = $'old dump\r' ] || fail "killed: the earlier b.pld changed"
# What the killed run left (its lock file, its half-made dump, temporary files of it and of
# Batch.log) binds nothing and goes with the next run.
: >"$work/killed/folder/..~b.run.pld.tmpk1ll3d~"; : >"$work/killed/folder/.Batch.log.tmpk1ll3d~"
run killed "$pylora" /b folder
grep -qx "Succeeded: b.pli" <(tr -d '\r' <"$work/killed/folder/Batch.log") || fail "killed: b.pli not calculated again"
left=$(ls -A "$work/killed/folder" | grep '^\.' || true)
[ -z "$left" ] || fail "killed: the next run left $left"

# ---- Permissions: as the user who runs the tests, and as one whom they bind ---------------------
# permission_cases <suffix> <command prefix...>: the cases in folders "<case><suffix>".
permission_cases() {
    local sfx=$1; shift
    local as=("$@")
    mine() { [ "$(id -u)" -eq 0 ] && [ ${#as[@]} -gt 0 ] && chown -R 65534:65534 "$@"; true; }
    # A read-only batch folder: exit -4 and the cause on standard error; no Batch.log is written,
    # neither there nor in the current folder (whose own Batch.log stays as it was).
    local c=rofolder$sfx
    mkdir -p "$work/$c/folder"; project "$c" "folder/a.pli"; printf 'mine\r\n' >"$work/$c/Batch.log"; mine "$work/$c"
    chmod 555 "$work/$c/folder"
    run "$c" "${as[@]}" "$pylora" /b folder
    expect "$c" 252 "The given batch folder \"folder\" is read only."
    [ ! -e "$work/$c/folder/a.pld" ] || fail "$c: a project was calculated"
    [ ! -e "$work/$c/folder/Batch.log" ] || fail "$c: Batch.log written into the read-only folder"
    [ "$(cat "$work/$c/Batch.log")" = $'mine\r' ] || fail "$c: the current folder's Batch.log was replaced"
    chmod 755 "$work/$c/folder"

    # A project in a read-only folder named directly is not calculated either.
    c=rofile$sfx
    mkdir -p "$work/$c/folder"; project "$c" "folder/a.pli"; mine "$work/$c"; chmod 555 "$work/$c/folder"
    run "$c" "${as[@]}" "$pylora" /b folder/a.pli
    expect "$c" 248 "Failed: a.pli: The folder of the project is read-only: the project is not calculated."
    [ "$(ls -A "$work/$c/folder")" = a.pli ] || fail "$c: files written into the read-only folder"
    chmod 755 "$work/$c/folder"

    # A read-only results dump is neither replaced nor removed: the file fails with its reason.
    c=ropld$sfx
    mkdir -p "$work/$c/folder"; project "$c" "folder/r.pli"; printf 'old dump\r\n' >"$work/$c/folder/r.pld"
    mine "$work/$c"; chmod 444 "$work/$c/folder/r.pld"
    run "$c" "${as[@]}" "$pylora" /b folder
    reason='The file "r.pld" is read-only and is not replaced: the project is not calculated.'
    expect "$c" 248 "Failed: r.pli: $reason" "Failed: r.pli, see r.log"
    logline "$work/$c/folder/r.log" "$reason"
    [ "$(cat "$work/$c/folder/r.pld")" = $'old dump\r' ] || fail "$c: r.pld was changed"
    [ "$(stat -c %a "$work/$c/folder/r.pld")" = 444 ] || fail "$c: r.pld lost its mode"

    # A read-only earlier report of the run's kind: kept, one verdict for the project.
    c=ropdf$sfx
    mkdir -p "$work/$c/folder"; project "$c" "folder/r.pli"; printf 'old report\r\n' >"$work/$c/folder/r.pdf"
    mine "$work/$c"; chmod 444 "$work/$c/folder/r.pdf"
    run "$c" "${as[@]}" "$pylora" /b /rp folder
    expect "$c" 248 'Failed: r.pli: The file "r.pdf" is read-only and is not replaced: the project is not calculated.' \
        "Failed: r.pli, see r.log"
    [ "$(cat "$work/$c/folder/r.pdf")" = $'old report\r' ] || fail "$c: r.pdf was changed"
    [ "$(grep -c 'r.pli' "$work/$c/folder/Batch.log")" -eq 1 ] || fail "$c: more than one verdict for r.pli"

    # A read-only log as well: the reason goes into Batch.log and onto standard error.
    c=rolog$sfx
    mkdir -p "$work/$c/folder"; project "$c" "folder/r.pli"; printf 'old\r\n' >"$work/$c/folder/r.pld"
    printf 'old log\r\n' >"$work/$c/folder/r.log"; mine "$work/$c"
    chmod 444 "$work/$c/folder/r.pld" "$work/$c/folder/r.log"
    run "$c" "${as[@]}" "$pylora" /b folder
    reason='The files "r.pld", "r.log" are read-only and are not replaced: the project is not calculated.'
    expect "$c" 248 "Failed: r.pli: $reason" "$reason"
    [ "$(cat "$work/$c/folder/r.log")" = $'old log\r' ] || fail "$c: r.log was changed"

    # A read-only project is read and calculated, never written back.
    c=ropli$sfx
    mkdir -p "$work/$c/folder"; project "$c" "folder/r.pli"; mine "$work/$c"
    chmod 444 "$work/$c/folder/r.pli"; before=$(md5sum <"$work/$c/folder/r.pli")
    run "$c" "${as[@]}" "$pylora" /b folder
    expect "$c" 0 "" "Succeeded: r.pli"
    [ "$(md5sum <"$work/$c/folder/r.pli")" = "$before" ] || fail "$c: r.pli was rewritten"
    [ "$(stat -c %a "$work/$c/folder/r.pli")" = 444 ] || fail "$c: r.pli lost its mode"
}
permission_cases ""
if [ "$(id -u)" -eq 0 ]; then
    if [ "${asuser[0]:-}" = none ]; then
        echo "batch cases: SKIPPED the permission cases as another user: cannot run as another user" >&2
    else
        permission_cases "-nobody" "${asuser[@]}"
    fi
fi

# ---- A folder without a free inode is not read-only ----------------------------------------------
# (needs a small file system of its own: run where the tests may mount one, skipped elsewhere)
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/noinode/folder" &&
    mount -t tmpfs -o size=1m,nr_inodes=3 tmpfs "$work/noinode/folder" 2>/dev/null; then
    project noinode "folder/a.pli"
    while : 2>/dev/null >"$work/noinode/folder/fill$RANDOM"; do :; done
    run noinode "$pylora" /b folder
    umount "$work/noinode/folder"
    # The system's reason, in the system's language ("No space left on device.").
    [ "$(cat "$work/noinode.rc")" -eq 252 ] || fail "noinode: exit code $(cat "$work/noinode.rc"), expected 252"
    grep -q '^pylora: The given batch folder "folder" cannot be written: ..*\.$' "$work/noinode.err" ||
        fail "noinode: standard error does not give the system's reason: $(cat "$work/noinode.err")"
else
    echo "batch cases: SKIPPED the folder without a free inode: cannot mount a small file system" >&2
fi

# ---- A report that does not fit on the disk ------------------------------------------------------
# The project and its dump fit, its PDF report does not: one verdict for the file ("Failed"), and
# the system's reason on standard error.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/fullreport/folder" &&
    mount -t tmpfs -o size=800k tmpfs "$work/fullreport/folder" 2>/dev/null; then
    project fullreport "folder/a.pli"
    run fullreport "$pylora" /b /rp folder
    cp "$work/fullreport/folder/Batch.log" "$work/fullreport.batchlog" 2>/dev/null
    umount "$work/fullreport/folder"
    [ "$(cat "$work/fullreport.rc")" -eq 248 ] || fail "fullreport: exit code $(cat "$work/fullreport.rc"), expected 248"
    grep -q '^pylora: Failed: a.pli: OutputFile Write Error: .*a\.pdf": ..*' "$work/fullreport.err" ||
        fail "fullreport: standard error does not give the reason: $(cat "$work/fullreport.err")"
    [ "$(tr -d '\r' <"$work/fullreport.batchlog")" = "Failed: a.pli, see a.log" ] ||
        fail "fullreport: Batch.log is not one failure verdict: $(cat "$work/fullreport.batchlog")"
else
    echo "batch cases: SKIPPED the report that does not fit: cannot mount a small file system" >&2
fi

# ---- A full disk ----------------------------------------------------------------------------------
# Nothing fits any more, Batch.log neither: the run's exit code says that its verdicts could not be
# written (-4), and the causes name the files that could not be written, never a CPT.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/full/folder" &&
    mount -t tmpfs -o size=400k tmpfs "$work/full/folder" 2>/dev/null; then
    project full "folder/a.pli"
    cat /dev/zero >"$work/full/folder/fill" 2>/dev/null
    run full "$pylora" /b folder
    umount "$work/full/folder"
    [ "$(cat "$work/full.rc")" -eq 252 ] || fail "full: exit code $(cat "$work/full.rc"), expected 252"
    # (the system's reason, in the system's language: "No space left on device")
    grep -q 'Batch\.log": ..*' "$work/full.err" ||
        fail "full: standard error does not say Batch.log could not be written: $(cat "$work/full.err")"
    grep -q '^pylora: .*results dump .*/a\.pld could not be written: .*": ..*' "$work/full.err" ||
        fail "full: no failure line names the file of the project: $(cat "$work/full.err")"
    ! grep -q 'CPT' "$work/full.err" || fail "full: a CPT is blamed for the full disk: $(cat "$work/full.err")"
else
    echo "batch cases: SKIPPED the full disk: cannot mount a small file system" >&2
fi

# ---- A full disk beside earlier results ----------------------------------------------------------
# The project is unchanged and its earlier results are valid: a run that cannot write its new ones
# (the dump, the report, the log) keeps them byte for byte, leaves nothing of its own, and its log,
# where it can be written, says that they were kept.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/fullkeep/earlier" "$work/fullkeep/folder" &&
    mount -t tmpfs -o size=4m tmpfs "$work/fullkeep/folder" 2>/dev/null; then
    umount "$work/fullkeep/folder"
    project fullkeep "earlier/a.pli"
    run fullkeep "$pylora" /b /rp earlier
    for free in 0 60 120 180 400; do
        mount -t tmpfs -o size=4m tmpfs "$work/fullkeep/folder"
        cp -p "$work/fullkeep/earlier/a.pli" "$work/fullkeep/earlier/a.pld" "$work/fullkeep/earlier/a.pdf" \
            "$work/fullkeep/folder/"
        sums=$(cd "$work/fullkeep/folder" && md5sum a.pld a.pdf)
        avail=$(df --output=avail -B1024 "$work/fullkeep/folder" | tail -n1)
        [ "$avail" -gt "$free" ] && head -c $(((avail - free) * 1024)) /dev/zero >"$work/fullkeep/folder/fill" 2>/dev/null
        run fullkeep "$pylora" /b /rp folder
        rc=$(cat "$work/fullkeep.rc")
        [ "$rc" -eq 248 ] || [ "$rc" -eq 252 ] || fail "fullkeep $free kB: exit code $rc (stderr: $(head -c 300 "$work/fullkeep.err"))"
        [ "$(cd "$work/fullkeep/folder" && md5sum a.pld a.pdf 2>&1)" = "$sums" ] ||
            fail "fullkeep $free kB: the earlier results changed: $(ls -A "$work/fullkeep/folder" | tr '\n' ' ')"
        if [ -e "$work/fullkeep/folder/a.log" ]; then
            inframe "$work/fullkeep/folder/a.log" "The earlier results of this project were kept: a.pld, a.pdf."
            ! grep -q "were removed" "$work/fullkeep/folder/a.log" || fail "fullkeep $free kB: the log says removed"
        fi
        left=$(ls -A "$work/fullkeep/folder" | grep '^\.' || true)
        [ -z "$left" ] || fail "fullkeep $free kB: the run left $left"
        umount "$work/fullkeep/folder"
    done
else
    echo "batch cases: SKIPPED the full disk beside earlier results: cannot mount a small file system" >&2
fi

[ $failures -eq 0 ] || exit 1
echo "batch cases: OK"
