#!/usr/bin/env bash
# Records every output of one build of tallyman and tallyview on the sample
# board and on generated boards of 10,000 and 1,000,000 entries, for a
# change of shape that must leave them all as they were: the files each run
# writes, its stdout, its stderr and its exit status, less the lines that
# hold the clock. Compare two records with diff -r.
#
#   bash tests/record_outputs.sh BUILD-DIR RECORD-DIR    # record one build
#   bash tests/record_outputs.sh --compare BEFORE AFTER  # both, then diff
#
# BUILD-DIR holds tallyman, tallyview and make_board. The boards are kept in
# BOARDS (build/record-boards) between runs: the large one takes a while.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
boards=${BOARDS:-$root/build/record-boards}

if [ "${1:-}" = "--compare" ]; then
    before=$2 after=$3
    diff -r "$before" "$after" && echo "record_outputs: the same outputs"
    exit
fi

bin=$(realpath "$1")
record=$(realpath -m "$2")
rm -rf "$record"
mkdir -p "$record" "$boards"

# The board's host files, made once per description.
board() {
    local name=$1 entries=$2 dir="$boards/$1"
    if [ ! -f "$dir/FILES/ALLFILES.DAT" ]; then
        {
            cat "$root/examples/harbour-light.board"
            if [ "$entries" -gt 0 ]; then echo "generate $entries 7"; fi
        } >"$boards/$name.board"
        "$bin/make_board" "$boards/$name.board" "$dir" >/dev/null
    fi
    echo "$dir"
}

# The clock's lines: when the run was made and how long it took.
unclocked() {
    grep -a -v -E '"generated"|"scan_seconds"|"time"|"first_seen"|"baseline_time"|_timestamp_seconds\{|_duration_seconds\{|<time|<updated>|<published>|Since |History starts |since [0-9]' "$1" |
        sed -E 's/(Since|History starts) [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}/\1 (time)/g' || true
}

# One run in a copy of the board's folders that it may write: every file it
# leaves besides the host's, then its stdout, stderr and status.
run_case() {
    local board_dir=$1 out=$2
    shift 2
    # One fixed folder: a report names the path it tried.
    local work="$boards/work"
    rm -rf "$work"
    mkdir -p "$work"
    cp -r "$board_dir"/. "$work"
    mkdir -p "$out"
    set +e
    (cd "$work" && "$bin/tallyman" "$@" </dev/null >"$out/stdout" 2>"$out/stderr")
    echo $? >"$out/status"
    set -e
    (cd "$work" && find . -type f ! -path './FILES/*' ! -name '*.DAT' | sort) >"$out/files"
    while read -r file; do
        # A history holds the clock in every run's row; its lists show it.
        case "$file" in *.db | *.db-*) continue ;; esac
        local saved
        saved="$out/$(echo "${file#./}" | tr / _)"
        unclocked "$work/$file" >"$saved"
        case "$file" in
        *.SCR)
            "$bin/tallyview" --html "$work/$file" >"$saved.html" 2>&1 || echo "status $?" >>"$saved.html"
            unclocked "$saved.html" >"$saved.html.t" && mv "$saved.html.t" "$saved.html"
            "$bin/tallyview" --ansi "$work/$file" >"$saved.ans" 2>&1 || echo "status $?" >>"$saved.ans"
            unclocked "$saved.ans" >"$saved.ans.t" && mv "$saved.ans.t" "$saved.ans"
            ;;
        esac
    done <"$out/files"
    rm -rf "$work"
}

# Each case: a name and the words of its command line.
cases=(
    "overview|NEWFILES"
    "overview-quiet|NEWFILES -q"
    "include|NEWFILES +1,3;5 -q"
    "include-loud|newfiles +2;4"
    "exclude|NEWFILES -1,2 -q"
    "conference|MEMBERS -c:1 -q"
    "conference-high|MEMBERS -c:9 -q"
    "top-downloads|TOP --top=downloads -q"
    "top-size|TOP --top=size --rows=99 -q"
    "top-selected|TOP +1,2 --top=downloads --rows=5"
    "top-repeated|TOP --top=size --top=downloads --rows=3 --rows=7 -q"
    "json|NEWFILES -q --json=figures.json"
    "metrics|NEWFILES -q --metrics=figures.prom"
    "companions|NEWFILES +1,2 --json=BULLETIN/f.json --metrics=BULLETIN/f.prom"
    "companion-nowhere|NEWFILES -q --json=out/f.json"
    "companions-top|TOP --top=size --rows=4 -q --json=t.json --metrics=t.prom"
    "typos|LONGBULLETIN +1,x,9999 -c:0a -q"
    "too-many-areas|NEWFILES +1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31 -q"
    "excluded-missing|NEWFILES -1,77 -q"
    "help|--help"
    "version|--version"
    "usage|"
    "usage-dash|-h"
    "bad-option|NEWFILES --bogus"
    "bad-top|NEWFILES --top=name"
    "bad-rows|NEWFILES --rows=5"
    "no-name|-q"
    "bad-name|A*B -q"
    "two-names|ONE TWO -q"
    "empty-areas|NEWFILES + -q"
    "clash|NEWFILES -q --json=BULLETIN/NEWFILES.SCR"
    "history|NEWFILES -q --history=h.db"
    "history-new|NEW -q --history=h.db --top=new --rows=5 --json=n.json --feed=n.xml --chart=n.svg"
    "history-hot|HOT +1,2 --history=h.db --top=gained --since=30 --json=h.json --metrics=h.prom"
    "history-feed|NEWFILES -q --history=h.db --feed=f.xml --feed-url=https://bbs.example/f.xml --link=https://bbs.example/new.html"
    "history-lonely|NEWFILES -q --top=new"
    "history-no-feed|NEWFILES -q --history=h.db --link=https://bbs.example/"
    "history-clash|NEWFILES -q --history=BULLETIN/NEWFILES.BBS"
)

for sized in "sample 0" "10k 10000" "1m 1000000"; do
    read -r name entries <<<"$sized"
    dir=$(board "$name" "$entries")
    for entry in "${cases[@]}"; do
        label=${entry%%|*}
        read -r -a words <<<"${entry#*|}"
        run_case "$dir" "$record/$name/$label" "${words[@]}"
    done
done
echo "record_outputs: $record"
