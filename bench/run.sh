#!/usr/bin/env bash
# Times TallyMan against yardsticks run in turn with it, pair by pair, on one
# processor, on generated boards (the catalogue of 1,000,000 entries is
# 297 MB, read from the page cache) and on the sample board:
#   - the quiet scan against the floor of the job (bench/floor.cpp: the same
#     reads, summing the same fields, nothing else) and against cat;
#   - the status screen against the quiet run, both on an 80 x 25
#     pseudo-terminal (bench/pty_run.cpp);
#   - a quiet run that keeps the top 99 files by downloads against one
#     without a top list;
#   - a whole run on the sample board against /bin/true: the fixed cost;
# then the bytes sent to the terminal and the peak resident memory at 10,000
# and 1,000,000 entries. RUNS=N sets the pairs a row (31).
#
#   bash bench/run.sh            # from the project's root
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
runs=${RUNS:-31}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYMAN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
tallyman=$(realpath "$build/tallyman")
floor=$(realpath "$build/bench/bench_floor")
pty=$(realpath "$build/bench/bench_pty")
pairs=$(realpath "$build/bench/bench_pairs")

board() {
    local entries=$1 dir="$build/boards/$1"
    if [ ! -f "$dir/FILES/ALLFILES.DAT" ]; then
        mkdir -p "$build/boards"
        { cat examples/harbour-light.board; echo "generate $entries 1"; } >"$build/boards/$entries.board"
        "$build/make_board" "$build/boards/$entries.board" "$dir" >/dev/null
    fi
    realpath "$dir"
}

pair() { "$pairs" --runs "$runs" "$@"; }

small=$(board 10000)
large=$(board 1000000)
rm -rf "$build/boards/sample"
"$build/make_board" examples/harbour-light.board "$build/boards/sample" >/dev/null
sample=$(realpath "$build/boards/sample")
cat "$large/FILES/ALLFILES.DAT" >/dev/null

echo "| A | median | B | median | A / B, median of the pairs (range) |"
echo "|---|---|---|---|---|"
cd "$large"
pair "quiet scan, 1,000,000 entries" "floor" -- "$tallyman" BENCH -q --vs "$floor" FILES/ALLFILES.DAT
pair "quiet scan, 1,000,000 entries" "cat" -- "$tallyman" BENCH -q --vs cat FILES/ALLFILES.DAT
pair "status screen on the pty" "quiet on the pty" -- "$pty" "$tallyman" BENCH --vs "$pty" "$tallyman" BENCH -q
pair "quiet top list of 99, by downloads" "quiet scan" -- "$tallyman" BENCH -q --top=downloads --rows=99 \
    --vs "$tallyman" BENCH -q
cd "$sample"
pair "sample board, quiet" "/bin/true" -- "$tallyman" HARBOUR -q --vs /bin/true
pair "sample board on the pty" "/bin/true on the pty" -- "$pty" "$tallyman" HARBOUR --vs "$pty" /bin/true

echo
echo "| entries | status screen: bytes to the terminal, peak memory | quiet: peak memory |"
echo "|---|---|---|"
for dir in "$small" "$large"; do
    cd "$dir"
    status=$("$pty" --report "$tallyman" BENCH 2>&1 >/dev/null)
    quiet=$("$pty" --report "$tallyman" BENCH -q 2>&1 >/dev/null)
    echo "| $(basename "$dir") | $status | ${quiet#* bytes, } |"
done
