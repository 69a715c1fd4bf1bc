#!/usr/bin/env bash
# Times this checkout's tallyman against the build of another commit, pair
# by pair on one processor and in both orders (this one first, then the
# other first), on the generated board of 1,000,000 entries (read from the
# page cache) and on the sample board: for a change that must not make the
# scan slower. Prints, for each board and order, the medians and the median
# of the pairs' ratios; "after / before" is the first order's ratio and the
# inverse of the second's.
#
#   bash bench/against_build.sh REV      # e.g. the commit before the change
# RUNS=N sets the pairs of each order (201).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/generated_board.sh
source bench/two_builds.sh
rev=${1:?usage: bench/against_build.sh REV}
runs=${RUNS:-201}
root=$(pwd)
after_build=${BUILD:-build-bench}
build_two "$after_build" "$rev"
pairs=$(realpath "$after_build/bench/bench_pairs")
boards="$root/$after_build/boards"
large=$(generated_board "$after_build/make_board" "$boards" 1000000)
rm -rf "$boards/sample"
"$after_build/make_board" examples/harbour-light.board "$boards/sample" >/dev/null
cat "$large/FILES/ALLFILES.DAT" >/dev/null

echo "| A | median | B | median | A / B, median of the pairs (range) |"
echo "|---|---|---|---|---|"
cd "$large"
"$pairs" --runs "$runs" "after, 1,000,000 entries" "before" -- "$after" BENCH -q --vs "$before" BENCH -q
"$pairs" --runs "$runs" "before, 1,000,000 entries" "after" -- "$before" BENCH -q --vs "$after" BENCH -q
cd "$boards/sample"
"$pairs" --runs "$runs" "after, sample board" "before" -- "$after" HARBOUR -q --vs "$before" HARBOUR -q
"$pairs" --runs "$runs" "before, sample board" "after" -- "$before" HARBOUR -q --vs "$after" HARBOUR -q
