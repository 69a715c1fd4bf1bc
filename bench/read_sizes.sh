#!/usr/bin/env bash
# Compares the size of the catalogue's reads: TallyMan built with reads of
# 256 KiB, 512 KiB and 1 MiB, each timed against reads of 128 KiB, in
# alternated pairs on one processor on the 1,000,000-entry board, ROUNDS
# times over (2); then the floor program (bench/floor.cpp) at each size
# against itself at 128 KiB, the copy alone. Each build's bulletins are
# first checked to be the same. RUNS=N sets the pairs a row (61).
#
#   bash bench/read_sizes.sh       # from the project's root
set -euo pipefail
cd "$(dirname "$0")/.."
root=${BUILD:-build-bench}
runs=${RUNS:-61}
rounds=${ROUNDS:-2}
sizes=(128 256 512 1024)
for kib in "${sizes[@]}"; do
    cmake -S . -B "$root/reads-$kib" -DCMAKE_BUILD_TYPE=Release -DTALLYMAN_TESTS=OFF \
        -DTALLYMAN_READ_KIB="$kib" >/dev/null
    cmake --build "$root/reads-$kib" -j "$(nproc)" --target tallyman bench_pairs bench_floor make_board >/dev/null
done
build=$root/reads-128
pairs=$(realpath "$build/bench/bench_pairs")
floor=$(realpath "$build/bench/bench_floor")
large=$root/boards/1000000
if [ ! -f "$large/FILES/ALLFILES.DAT" ]; then
    mkdir -p "$root/boards"
    { cat examples/harbour-light.board; echo "generate 1000000 1"; } >"$root/boards/1000000.board"
    "$build/make_board" "$root/boards/1000000.board" "$large" >/dev/null
fi
cd "$large"
cat FILES/ALLFILES.DAT >/dev/null
# The read size changes no byte of the bulletins.
for kib in "${sizes[@]}"; do
    "../../reads-$kib/tallyman" BENCH -q >/dev/null
    cat BULLETIN/BENCH.SCR BULLETIN/BENCH.BBS >"../../reads-$kib/bulletins"
    cmp -s "../../reads-$kib/bulletins" ../../reads-128/bulletins ||
        { echo "reads of $kib KiB wrote other bulletins" >&2; exit 1; }
done
echo "| A | median | B | median | A / B, median of the pairs (range) |"
echo "|---|---|---|---|---|"
for ((round = 1; round <= rounds; round++)); do
    for kib in "${sizes[@]:1}"; do
        "$pairs" --runs "$runs" "quiet scan, reads of $kib KiB" "reads of 128 KiB" -- \
            "../../reads-$kib/tallyman" BENCH -q --vs ../../reads-128/tallyman BENCH -q
    done
done
for kib in "${sizes[@]:1}"; do
    "$pairs" --runs "$runs" "floor, reads of $kib KiB" "reads of 128 KiB" -- \
        "$floor" FILES/ALLFILES.DAT "$kib" --vs "$floor" FILES/ALLFILES.DAT 128
done
