#!/usr/bin/env bash
# Times a run that announces its new files (--announce, a packet in a
# folder) against the same run with --top=new, each on a copy of its own of
# the board and its history, pair by pair on one processor and in both
# orders: on the sample board and on the board of 1,000,000 entries, each
# with a history whose baseline is eight days back and 300 files new since.
# After the first run there is nothing new to announce, as on most days.
#
#   bash bench/announce.sh        # from the project's root
# RUNS=N sets the pairs a row (101).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/generated_board.sh
build=${BUILD:-build-bench}
runs=${RUNS:-101}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYMAN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
build=$(realpath "$build")
tallyman="$build/tallyman"
pairs="$build/bench/bench_pairs"
boards="$build/boards"
large=$(generated_board "$build/make_board" "$boards" 1000000)

# A copy of a board whose history's first run is eight days back, with 300
# files new since, in $boards/announce-NAME-COPY.
prepare() {
    local name=$1 description=$2 copy
    for copy in a b; do
        local board="$boards/announce-$name-$copy"
        rm -rf "$board"
        "$build/make_board" "$description" "$board" >/dev/null
        (cd "$board" && "$tallyman" NEW -q --history=h.sqlite >/dev/null &&
            sqlite3 h.sqlite "UPDATE runs SET time = time - 8 * 86400")
        { cat "$description"; echo "generate 300 9"; } >"$boards/announce-$name.board"
        "$build/make_board" "$boards/announce-$name.board" "$board" >/dev/null
        mkdir -p "$board/inbound"
    done
}
prepare sample examples/harbour-light.board
prepare large "$large.board"

pair() { "$pairs" --runs "$runs" "$@"; }
announcing=(NEW -q --history=h.sqlite --announce=inbound --announce-address=2:250/10)
listing=(NEW -q --history=h.sqlite --top=new)
echo "| A | median | B | median | A / B, median of the pairs (range) |"
echo "|---|---|---|---|---|"
for name in sample large; do
    a="$boards/announce-$name-a" b="$boards/announce-$name-b"
    label=$([ "$name" = sample ] && echo "sample board" || echo "1,000,000 entries")
    pair --in-a "$a" --in-b "$b" "$label, --announce" "--top=new" -- \
        "$tallyman" "${announcing[@]}" --vs "$tallyman" "${listing[@]}"
    pair --in-a "$b" --in-b "$a" "$label, --top=new" "--announce" -- \
        "$tallyman" "${listing[@]}" --vs "$tallyman" "${announcing[@]}"
    echo "| packets in the inbound | $(ls "$a/inbound" | wc -l) | | | |"
done
