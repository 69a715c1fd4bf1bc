#!/usr/bin/env bash
# Times TallyMan against yardsticks run in turn with it, pair by pair, on one
# processor, on generated boards (the catalogue of 1,000,000 entries is
# 297 MB, read from the page cache unless said) and on the sample board:
#   - the quiet scan against the floor of the job (bench/floor.cpp: the same
#     reads, summing the same fields, nothing else) and against cat, cached,
#     and against cat with the catalogue evicted before every run;
#   - the status screen against the quiet run, both on an 80 x 25
#     pseudo-terminal (bench/pty_run.cpp);
#   - a quiet run that keeps the top 99 files by downloads against one
#     without a top list;
#   - a whole run on the sample board, and tallyman --version, against
#     /bin/true: the fixed cost;
# then the cost of an entry at 10,000 to 4,000,000 entries (each board's
# quiet run against the sample board's, whose fixed cost is the same; the
# floor's likewise, for what the machine's reads cost at that size), and
# the bytes sent to the terminal and the peak resident memory at each size.
# RUNS=N sets the pairs a row (31); TALLYMAN=PATH times another build of the
# program with the same yardsticks.
#
#   bash bench/run.sh            # from the project's root
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/generated_board.sh
build=${BUILD:-build-bench}
runs=${RUNS:-31}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYMAN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
build=$(realpath "$build")
examples=$(realpath examples)
tallyman=$(realpath "${TALLYMAN:-$build/tallyman}")
floor=$(realpath "$build/bench/bench_floor")
pty=$(realpath "$build/bench/bench_pty")
pairs=$(realpath "$build/bench/bench_pairs")

board() { realpath "$(generated_board "$build/make_board" "$build/boards" "$1")"; }

pair() { "$pairs" --runs "$runs" "$@"; }

sizes=(10000 100000 1000000 4000000)
for entries in "${sizes[@]}"; do board "$entries" >/dev/null; done
large=$(board 1000000)
rm -rf "$build/boards/sample"
"$build/make_board" "$examples/harbour-light.board" "$build/boards/sample" >/dev/null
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
pair --evict FILES/ALLFILES.DAT "quiet scan, cold" "cat, cold" -- "$tallyman" BENCH -q \
    --vs cat FILES/ALLFILES.DAT
cat FILES/ALLFILES.DAT >/dev/null
cd "$sample"
pair "sample board, quiet" "/bin/true" -- "$tallyman" HARBOUR -q --vs /bin/true
pair "tallyman --version" "/bin/true" -- "$tallyman" --version --vs /bin/true
pair "sample board on the pty" "/bin/true on the pty" -- "$pty" "$tallyman" HARBOUR --vs "$pty" /bin/true

echo
echo "| A | median | B | median | (A - B) / entries, median of the pairs (range) |"
echo "|---|---|---|---|---|"
for entries in "${sizes[@]}"; do
    dir=$(board "$entries")
    cat "$dir/FILES/ALLFILES.DAT" >/dev/null
    # Both through a shell that changes to the board: its cost is in both.
    pair --per-entry "$entries" "quiet scan, $entries entries" "sample board" -- \
        sh -c "cd '$dir' && exec '$tallyman' BENCH -q" --vs sh -c "cd '$sample' && exec '$tallyman' BENCH -q"
    pair --per-entry "$entries" "floor, $entries entries" "floor, sample board" -- \
        "$floor" "$dir/FILES/ALLFILES.DAT" --vs "$floor" "$sample/FILES/ALLFILES.DAT"
done

echo
echo "| entries | status screen: bytes to the terminal, peak memory | quiet: peak memory |"
echo "|---|---|---|"
for entries in "${sizes[@]}"; do
    cd "$(board "$entries")"
    status=$("$pty" --report "$tallyman" BENCH 2>&1 >/dev/null)
    quiet=$("$pty" --report "$tallyman" BENCH -q 2>&1 >/dev/null)
    echo "| $entries | $status | ${quiet#* bytes, } |"
done
