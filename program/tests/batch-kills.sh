#!/usr/bin/env bash
# A recalculation stopped (SIGINT) or killed (SIGKILL) at each of its file operations, and in the
# middle of its report's writing: after the next run the project holds its earlier results or the
# new ones, whole (the dump, the report, and no earlier output beside a newer dump), never a mix
# and never neither, and nothing of the run is left. The points are found by tracing a run
# (strace, the process itself: the kernel's process has ended before the results are replaced,
# so the signal reaches the whole of the run's process group there); the next run repairs what
# the signal left and then fails to load its kernel, so that it replaces nothing itself.
#
#   batch-kills.sh <pylora> <examples folder> <work folder>
set -u
pylora=$1 examples=$2 work=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
if ! command -v strace >/dev/null || ! strace -o /dev/null true 2>/dev/null; then
    echo "batch kills: SKIPPED: strace cannot trace here" >&2
    exit 0
fi
rm -rf "$work"; mkdir -p "$work"
export PYLORA_SETTINGS_DIR="$work/settings"; mkdir -p "$PYLORA_SETTINGS_DIR"
# The sanitizers' leak check does not run under a tracer.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# What varies between two runs of one input: the time and date lines, and the dump's own path.
masked() { tr -d '\r' <"$1" | grep -v -E '^(TIME|DATE|FILENAME) *:'; }
# The input of the new results: the example with another trajectory interval.
newinput() { sed 's/^    0\.50 : Trajectory interval \[m\]/    0.25 : Trajectory interval [m]/' "$examples/BearingPiles.pli" >"$1"; }

# The earlier results: the example's, with an output file of an earlier kernel beside them.
mkdir -p "$work/old"; cp "$examples/BearingPiles.pli" "$work/old/a.pli"
(cd "$work" && "$pylora" /b /rp old >/dev/null 2>&1) || { fail "the earlier run failed"; exit 1; }
printf 'earlier output\r\n' >"$work/old/a.plo"
oldsums=$(cd "$work/old" && md5sum a.pld a.pdf a.plo)
# The new results, for comparison.
mkdir -p "$work/new"; newinput "$work/new/a.pli"
(cd "$work" && "$pylora" /b /rp new >/dev/null 2>&1) || { fail "the new run failed"; exit 1; }
newdump=$(masked "$work/new/a.pld" | md5sum)
newsize=$(stat -c %s "$work/new/a.pdf")

# A trial's folder: the earlier results beside the new input.
prepare() {
    rm -rf "$work/t"; mkdir -p "$work/t"
    cp -p "$work/old/a.pld" "$work/old/a.pdf" "$work/old/a.plo" "$work/t/"
    newinput "$work/t/a.pli"
}

# The file operations of the recalculation, in the run's own order: each as its system call and
# that call's count so far (how strace numbers the calls it injects into).
prepare
calls="rename,renameat,renameat2,link,linkat,unlink,unlinkat,fsync,write"
(cd "$work" && strace -o "$work/trace" -y -e trace="$calls" "$pylora" /b /rp t >/dev/null 2>&1)
points=$(awk -v dir="$work/t/" '
    { name = $0; sub(/\(.*/, "", name); n[name]++ }
    index($0, "~a.run.pld") && !start { start = 1 }
    start && !done && index($0, dir) && name != "write" { print name ":" n[name] }
    /\.a\.pli\.lock/ && start { done = 1 }
    name == "write" && index($0, "~a.run.pdf.tmp") { w[++writes] = n[name] }
    END { if (writes) print "write:" w[int((writes + 1) / 2)] }' "$work/trace")
[ -n "$points" ] || { fail "no file operation of the recalculation was found in the trace"; exit 1; }
echo "batch kills: $(echo "$points" | wc -l) points" >&2

olds=0 news=0
for signal in KILL INT; do
    for point in $points; do
        call=${point%%:*} count=${point##*:}
        prepare
        (cd "$work" && strace -o /dev/null -e trace="$call" -e inject="$call:signal=$signal:when=$count" \
            "$pylora" /b /rp t >/dev/null 2>&1)
        # The next run repairs the project's files and replaces nothing.
        (cd "$work" && PYLORA_STANDIN_FAULT=load "$pylora" /b t >/dev/null 2>&1)
        where="SIG$signal at $call #$count"
        nowsums=$(cd "$work/t" && md5sum a.pld a.pdf a.plo 2>/dev/null)
        if [ "$nowsums" = "$oldsums" ]; then
            olds=$((olds + 1))
        elif [ -e "$work/t/a.pld" ] && [ "$(masked "$work/t/a.pld" | md5sum)" = "$newdump" ] &&
            [ ! -e "$work/t/a.plo" ] && [ "$(head -c 5 "$work/t/a.pdf")" = "%PDF-" ] &&
            tail -c 16 "$work/t/a.pdf" | grep -q '%%EOF' &&
            [ $(( $(stat -c %s "$work/t/a.pdf") * 100 / newsize )) -ge 99 ] &&
            [ $(( $(stat -c %s "$work/t/a.pdf") * 100 / newsize )) -le 101 ] &&
            ! md5sum "$work/t/a.pdf" | grep -q "$(md5sum <"$work/old/a.pdf" | cut -d' ' -f1)"; then
            news=$((news + 1))
        else
            fail "$where: neither the earlier nor the new results: $(cd "$work/t" && ls -A | tr '\n' ' ')"
        fi
        left=$(ls -A "$work/t" | grep '^\.' || true)
        [ -z "$left" ] || fail "$where: the runs left $left"
    done
done
# Both outcomes occur: a signal before the new dump takes its name keeps the earlier results, one
# after it finishes the new ones.
[ "$olds" -gt 0 ] || fail "no trial kept the earlier results"
[ "$news" -gt 0 ] || fail "no trial left the new results"
[ $failures -eq 0 ] || exit 1
echo "batch kills: OK ($olds earlier, $news new)"
