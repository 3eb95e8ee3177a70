#!/usr/bin/env bash
# The desktop program starts into its main window (offscreen) with no argument and with a
# project, and ends cleanly; "/cmi" with no other instance running asks nothing.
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

(cd "$work" && "$pylora") >"$work/none.out" 2>&1
rc=$?; [ $rc -eq 0 ] || { cat "$work/none.out" >&2; fail "no argument: exit code $rc"; }
(cd "$work" && "$pylora" "$work/BearingPiles.pli") >"$work/project.out" 2>&1
rc=$?; [ $rc -eq 0 ] || { cat "$work/project.out" >&2; fail "with a project: exit code $rc"; }
(cd "$work" && "$pylora" /cmi) >"$work/cmi.out" 2>&1
rc=$?; [ $rc -eq 0 ] || { cat "$work/cmi.out" >&2; fail "/cmi alone: exit code $rc"; }
grep -q "Preferences" "$PYLORA_SETTINGS_DIR/CurrentUser.ini" || fail "the preferences were not written at the end"
echo "desktop start: OK"
