#!/usr/bin/env bash
# The batch program end to end on a copy of the shipped examples: "pylora /b /rp" and then
# "pylora /b /rt" each on a fresh copy. Checks the exit code, Batch.log, the frame of every results
# dump, the PDF (qpdf --check, pdftotext) and the text, and the pages as a checker reads them
# (check-report-pages.py).
#
#   batch-examples.sh <pylora> <examples folder> <work folder>
set -u
pylora=$1 examples=$2 work=$3
checker=$(dirname "$0")/check-report-pages.py
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
# The program reads the user settings store: give it a private, empty one.
export PYLORA_SETTINGS_DIR="$work/settings"
mkdir -p "$PYLORA_SETTINGS_DIR"
for mode in rp rt; do
    dir=$work/$mode
    mkdir -p "$dir"
    cp "$examples"/*.pli "$dir"/
    # One project with a page layout of its own (the right margin under the key named for the
    # top, as the settings file has it): its report is laid out so.
    printf '[Page]\r\nPageOrientation02=0\r\nPageMarginLeft02=24\r\nPageMarginTop02=14\r\nPageMarginRight02=12\r\nPageMarginBottom02=11\r\n' \
        >"$dir/TensionPiles.pls"
    "$pylora" /b /$mode "$dir"
    rc=$?
    [ $rc -eq 0 ] || { cat "$dir/Batch.log" >&2; fail "/$mode: exit code $rc"; }
    expected=$'Succeeded: BearingPiles.pli\r\nSucceeded: ShallowFoundations.pli\r\nSucceeded: TensionPiles.pli\r'
    [ "$(cat "$dir/Batch.log")" = "$expected" ] || { cat "$dir/Batch.log" >&2; fail "/$mode: Batch.log"; }
    for pli in "$dir"/*.pli; do
        base=${pli%.pli}
        pld=$base.pld
        [ -s "$pld" ] || fail "no results dump $pld"
        [ "$(head -n1 "$pld" | tr -d '\r')" = "Pylora DUMP FILE" ] || fail "$pld: header"
        grep -q $'^\\[DUMPFILE\\]\r$' "$pld" || fail "$pld: no [DUMPFILE]"
        grep -q $'^\\[END OF INPUT DATA\\]\r$' "$pld" || fail "$pld: no input echo"
        grep -q $'^\\[CALCULATION WARNINGS\\]\r$' "$pld" || fail "$pld: no result sections"
        [ "$(tail -n1 "$pld" | tr -d '\r')" = "[END OF DUMPFILE]" ] || fail "$pld: no end marker"
        cmp -s "$pli" "$examples/$(basename "$pli")" || fail "$pli was changed by the batch run"
        if [ $mode = rp ]; then
            [ -s "$base.pdf" ] || fail "no report $base.pdf"
            qpdf --check "$base.pdf" >/dev/null || fail "$base.pdf: qpdf --check"
            text=$(pdftotext -layout "$base.pdf" - 2>/dev/null) || fail "$base.pdf: pdftotext"
            # Headings with what follows them, nothing cut, the project's margins (30 and 10 mm
            # by default), every named optimum passing its checks.
            margins="30 10"
            [ "$(basename "$base")" = TensionPiles ] && margins="24 14"
            faults=$(python3 "$checker" "$base.pdf" --margins $margins) || fail "$base.pdf: $faults"
            # The pictures of the plan (the foundation plan and the CPT locations) are in it.
            if command -v pdfimages >/dev/null; then
                images=$(pdfimages -list "$base.pdf" 2>/dev/null | tail -n +3 | wc -l)
                # The two top views and a profile picture per CPT at least.
                [ "$images" -ge 3 ] || fail "$base.pdf: $images pictures, expected the top views and the profiles"
            fi
        else
            [ -s "$base.txt" ] || fail "no report $base.txt"
            text=$(cat "$base.txt")
            faults=$(python3 "$checker" - --text "$base.txt") || fail "$base.txt: $faults"
        fi
        for title in "Table of Contents" "Input Data" "General Input Data"; do
            grep -q "$title" <<<"$text" || fail "$base /$mode: the report has no \"$title\""
        done
    done
done
echo "batch run of the examples: OK"
