#!/usr/bin/env bash
# --json and --metrics as other programs read them: the JSON file parsed and
# compared field by field with the bulletin of the same run, the metrics
# file checked by promtool and read back; a failed write leaves everything
# as it was.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
needs promtool

# A board with code page 437 letters, quotes and backslashes in its names,
# and one with no counted file at all.
printf '%s\n' $'bbs-name Caf\x82 "Ol\x82" \\M\x81nchen\\' 'catalogue-dir FILES\' 'bulletin-dir 0 BULL\' \
    $'area 1 Spi\x84le "Quiz" \\DOS\\' $'area 2 Zw\x94lf' 'entry 1 100 5 "A".ZIP' \
    'entry 2 300 9 B\C.ZIP' $'entry 2 200 9 \x9aBER.ZIP' >"$scratch/letters.board"
printf '%s\n' 'bbs-name Empty' 'catalogue-dir FILES\' 'bulletin-dir 0 BULL\' 'area 1 One' \
    'entries 3 1 10 1 X.ZIP uncounted' >"$scratch/empty.board"

run_case() {
    local what=$1 board=$2 conference=$3
    shift 3
    rm -rf "$scratch/board"
    "$bin/make_board" "$board" "$scratch/board" >/dev/null || { fail "$what: make_board"; return; }
    (cd "$scratch/board" && "$tallyman" STATS -q "$@" --json=out.json --metrics=out.prom \
        </dev/null >"$scratch/out" 2>&1)
    expect_status "$what" 0 $?
    local bulletin=$scratch/board/BULL/STATS.BBS
    [ "$conference" = 1 ] && bulletin=$scratch/board/BULLETIN/MEMBERS/STATS.BBS
    [ "$board" = "$examples/harbour-light.board" ] && [ "$conference" = 0 ] &&
        bulletin=$scratch/board/BULLETIN/STATS.BBS
    expect_true "$what: the JSON file as the bulletin" python3 "$here/check_figures.py" \
        "$bulletin" "$scratch/board/out.json" "$scratch/board/out.prom" STATS "$conference" "$bin/column_tables"
    expect_true "$what: promtool check metrics" sh -c "promtool check metrics <'$scratch/board/out.prom'"
}

run_case "worked example" "$data/worked-example.board" 0
run_case "selection" "$examples/harbour-light.board" 1 +1,3 -c:1
run_case "exclusion" "$examples/harbour-light.board" 0 -3\;5
cp "$scratch/board/out.json" "$scratch/excluded.json"
run_case "the whole board" "$examples/harbour-light.board" 0
expect_equal "outside_rows: the areas left out and what no row shows" "$(python3 -c '
import json, sys
whole, excluded = (json.load(open(p)) for p in sys.argv[1:3])
left_out = [a for a in whole["areas"] if a["area"] in (3, 5)]
for key in ("files", "kbytes", "downloads"):
    print(key, sum(a[key] for a in left_out) + whole["outside_rows"][key])
' "$scratch/board/out.json" "$scratch/excluded.json")" "$(python3 -c '
import json, sys
for key, value in json.load(open(sys.argv[1]))["outside_rows"].items(): print(key, value)
' "$scratch/excluded.json")"
run_case "no counted file" "$scratch/empty.board" 0
run_case "top list by downloads" "$examples/harbour-light.board" 0 --top=downloads --rows=20 -2
# One bulletin name in two conferences: both files in the collector's
# folder give no series twice.
rm -rf "$scratch/board"
"$bin/make_board" "$examples/harbour-light.board" "$scratch/board" >/dev/null
(cd "$scratch/board" && "$tallyman" FILES -q -c:0 --metrics=c0.prom </dev/null >/dev/null &&
    "$tallyman" FILES -q -c:1 --metrics=c1.prom </dev/null >/dev/null)
expect_status "two conferences" 0 $?
expect_true "two conferences: no series given twice, promtool check metrics" bash -o pipefail -c \
    "python3 '$here/merge_metrics.py' '$scratch/board/c0.prom' '$scratch/board/c1.prom' | promtool check metrics"
expect_true "the merge refuses a series given twice" sh -c \
    "! python3 '$here/merge_metrics.py' '$scratch/board/c0.prom' '$scratch/board/c0.prom' 2>/dev/null"

run_case "code page 437, quotes, backslashes" "$scratch/letters.board" 0
run_case "top list by size" "$scratch/letters.board" 0 --top=size
expect_equal "UTF-8 names with quotes and backslashes" 'Café "Olé" \München\|Spiäle "Quiz" \DOS\' \
    "$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["bbs"]+"|"+d["top"]["files"][2]["area_name"])' \
        "$scratch/board/out.json")"

# Failures: a folder that does not exist, a full disk while the JSON file
# is flushed (the first fsync of a run is the JSON file's), a write lock on
# the old one. The old bulletins, the old JSON file and nothing else stay.
rm -rf "$scratch/board"
"$bin/make_board" "$data/worked-example.board" "$scratch/board" >/dev/null
cd "$scratch/board"
"$tallyman" STATS -q </dev/null >/dev/null
mkdir stats && echo '{"old": 1}' >stats/out.json
cp BULL/STATS.SCR "$scratch/old.scr"
cp BULL/STATS.BBS "$scratch/old.bbs"
all_as_it_was() {
    expect_true "$1: old colour bulletin" cmp -s BULL/STATS.SCR "$scratch/old.scr"
    expect_true "$1: old plain bulletin" cmp -s BULL/STATS.BBS "$scratch/old.bbs"
    expect_equal "$1: old JSON file" '{"old": 1}' "$(cat stats/out.json)"
    expect_equal "$1: nothing left" "BULL/STATS.BBS BULL/STATS.SCR stats/out.json" \
        "$(find BULL stats -type f | sort | xargs)"
}
"$tallyman" STATS -q --top=size --json=missing/out.json </dev/null >"$scratch/out" 2>&1
expect_status "a folder that does not exist" 4 $?
expect_true "the report names the file and its failure" \
    grep -q "<< Line 1260 , error 76 on accessing missing/out.json >>" "$scratch/out"
expect_equal "the path tried and the system's reason" \
    "($(pwd -P)/missing/out.json: No such file or directory)" "$(tail -1 "$scratch/out")"
all_as_it_was "a folder that does not exist"
$traced -e trace=fsync -e inject=fsync:error=ENOSPC:when=1 \
    "$tallyman" STATS -q --json=stats/out.json </dev/null >"$scratch/out" 2>&1
expect_status "a full disk" 4 $?
expect_true "a full disk is reported" \
    grep -q "<< Line 1265 , error 61 on accessing stats/out.json >>" "$scratch/out"
all_as_it_was "a full disk"

finish
