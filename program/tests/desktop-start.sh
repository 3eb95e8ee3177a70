#!/usr/bin/env bash
# The desktop program starts into its main window (offscreen) with no argument and with a
# project, also beside a sparse results dump of 2 GB or at its limit, which it does not read;
# and ends cleanly; "/cmi" with no other copy running asks nothing, and beside one asks.
#
#   desktop-start.sh <pylora> <examples folder> <work folder>
set -u
pylora=$1 examples=$2 work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"; mkdir -p "$work"
export PYLORA_SETTINGS_DIR="$work/settings"
mkdir -p "$PYLORA_SETTINGS_DIR"
# A temporary folder of its own: the single-instance lock of "/cmi" lives there, so that a test
# running beside this one (or a user's program) is not taken for another instance.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
export QT_QPA_PLATFORM=offscreen PYLORA_EXIT_WHEN_SHOWN=1
cp "$examples/BearingPiles.pli" "$work/"

# "/cmi" takes any running process of the program's file name for another copy, wherever it is
# installed. The test runs copies of the program under a file name of its own (hard links, or
# copies where the folder cannot hold a link), beside the kernel library, so that it counts only
# its own copies and passes while a user or another test runs the program.
name="pylora-start-$$"
install_copy() { # <folder>: the program as $name in that folder
    mkdir -p "$1"
    local kernel
    kernel="$(dirname "$pylora")/libZentraFoundationCalc.so"
    ln -f "$pylora" "$1/$name" 2>/dev/null || cp "$pylora" "$1/$name" || fail "cannot install a copy in $1"
    ln -f "$kernel" "$1/" 2>/dev/null || cp "$kernel" "$1/" || fail "cannot put the kernel beside the copy in $1"
}
install_copy "$work/bin"
program="$work/bin/$name"

(cd "$work" && "$program") >"$work/none.out" 2>&1
rc=$?; [ $rc -eq 0 ] || { cat "$work/none.out" >&2; fail "no argument: exit code $rc"; }
(cd "$work" && "$program" "$work/BearingPiles.pli") >"$work/project.out" 2>&1
rc=$?; [ $rc -eq 0 ] || { cat "$work/project.out" >&2; fail "with a project: exit code $rc"; }
(cd "$work" && "$program" /cmi) >"$work/cmi.out" 2>&1
rc=$?; [ $rc -eq 0 ] || { cat "$work/cmi.out" >&2; fail "/cmi alone: exit code $rc"; }

# A project beside a results dump of 2 GB (sparse), and beside one at the dump's limit: the
# project opens and its window shows, reading a few MB and not the dump. The bytes read and the
# peak memory are the process's own (rchar of /proc, the maximum resident size).
mkdir -p "$work/huge"
cp "$examples/BearingPiles.pli" "$work/huge/"
for size in 2147483648 1816133632; do
    rm -f "$work/huge/BearingPiles.pld"
    printf 'RESULTS DUMP FILE\r\n' > "$work/huge/BearingPiles.pld"
    truncate -s "$size" "$work/huge/BearingPiles.pld"
    (cd "$work/huge" && /usr/bin/time -f "%M" -o "$work/huge.mem" "$program" "$work/huge/BearingPiles.pli") \
        >"$work/huge.out" 2>&1
    rc=$?; [ $rc -eq 0 ] || { cat "$work/huge.out" >&2; fail "beside a dump of $size bytes: exit code $rc"; }
    kb=$(tail -1 "$work/huge.mem")
    [ "$kb" -lt 1048576 ] || fail "beside a dump of $size bytes: $kb kB in memory"
done
# The bytes read, from a copy that stays open once shown, over its first seconds.
(cd "$work/huge" && env -u PYLORA_EXIT_WHEN_SHOWN "$program" "$work/huge/BearingPiles.pli") >"$work/huge-open.out" 2>&1 &
open=$!
read_bytes=0
for _ in $(seq 1 60); do
    now=$(awk '/^rchar/ {print $2}' "/proc/$open/io" 2>/dev/null) || break
    [ -n "$now" ] && read_bytes=$now
    [ "$read_bytes" -gt 268435456 ] && break
    sleep 0.1
done
kill "$open" 2>/dev/null; wait "$open" 2>/dev/null
[ "$read_bytes" -gt 0 ] || fail "beside a huge dump: the bytes read were not seen"
[ "$read_bytes" -lt 268435456 ] || fail "beside a huge dump: $read_bytes bytes read"
grep -q "Preferences" "$PYLORA_SETTINGS_DIR/CurrentUser.ini" || fail "the preferences were not written at the end"

# A copy that keeps running (installed elsewhere, without switches): "/cmi" asks, and the question
# unanswered declines (exit code -20), also once that copy's program file has been replaced.
install_copy "$work/other"
mkdir -p "$work/other/settings" "$work/other/tmp"
(cd "$work/other" && env -u PYLORA_EXIT_WHEN_SHOWN PYLORA_SETTINGS_DIR="$work/other/settings" TMPDIR="$work/other/tmp"     "$work/other/$name") >"$work/other.out" 2>&1 &
other=$!
stop_other() { kill "$other" 2>/dev/null; wait "$other" 2>/dev/null; }
for _ in $(seq 1 100); do
    case "$(readlink "/proc/$other/exe" 2>/dev/null)" in *"/$name"*) break ;; esac
    sleep 0.1
done
(cd "$work" && "$program" /cmi) >"$work/cmi-other.out" 2>&1
rc=$?; [ $rc -eq 236 ] || { stop_other; cat "$work/cmi-other.out" >&2; fail "/cmi beside another copy: exit code $rc, expected 236"; }
rm -f "$work/other/$name" && install_copy "$work/other"
(cd "$work" && "$program" /cmi) >"$work/cmi-replaced.out" 2>&1
rc=$?; [ $rc -eq 236 ] || { stop_other; cat "$work/cmi-replaced.out" >&2; fail "/cmi beside a replaced copy: exit code $rc, expected 236"; }
stop_other
# A kernel whose version values come slowly (5 s each, 25 s for the five the start-up asks) is no
# damaged one: the program starts into its window and ends cleanly.
(cd "$work" && PYLORA_STANDIN_FAULT=version-slow timeout 120 "$program") >"$work/slow.out" 2>&1
rc=$?; [ $rc -eq 0 ] || { cat "$work/slow.out" >&2; fail "a slow kernel version: exit code $rc"; }
! grep -q "damaged" "$work/slow.out" || { cat "$work/slow.out" >&2; fail "a slow kernel was called damaged"; }
echo "desktop start: OK"
