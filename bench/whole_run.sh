#!/usr/bin/env bash
# Times a whole run against the least a durable run on the same files does
# (bench/job_floor.cpp: a lock file made exclusively, the catalogue read and
# summed, both bulletins written, flushed at once, exchanged with the old
# pair, the folder flushed, the old pair and the lock removed), pair by pair
# on one processor and in both orders, on the sample board and on the board
# of 1,000,000 entries; then against the build of REV, each build in a copy
# of the board of its own, since an older build's lock file may differ; then
# REV against the same floor.
#
#   bash bench/whole_run.sh [REV]     # REV: the build to compare with (HEAD~1)
# RUNS=N sets the pairs of each order (201).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/generated_board.sh
source bench/two_builds.sh
rev=${1:-HEAD~1}
runs=${RUNS:-201}
root=$(pwd)
build=${BUILD:-build-bench}
build_two "$build" "$rev"
tallyman=$after
pairs=$(realpath "$build/bench/bench_pairs")
floor=$(realpath "$build/bench/bench_job_floor")
boards="$root/$build/boards"
large=$(realpath "$(generated_board "$build/make_board" "$boards" 1000000)")
for copy in sample sample-before; do
    rm -rf "${boards:?}/$copy"
    "$build/make_board" examples/harbour-light.board "$boards/$copy" >/dev/null
    (cd "$boards/$copy" && "$tallyman" HARBOUR -q >/dev/null)
done
sample="$boards/sample"
cat "$large/FILES/ALLFILES.DAT" >/dev/null
(cd "$large" && "$tallyman" BENCH -q >/dev/null)

pair() { "$pairs" --runs "$runs" "$@"; }

echo "| A | median | B | median | A / B, median of the pairs (range) |"
echo "|---|---|---|---|---|"
cd "$sample"
pair "sample board, quiet" "its floor" -- "$tallyman" HARBOUR -q \
    --vs "$floor" FILES/ALLFILES.DAT BULLETIN/HARBOUR
pair "its floor" "sample board, quiet" -- "$floor" FILES/ALLFILES.DAT BULLETIN/HARBOUR \
    --vs "$tallyman" HARBOUR -q
cd "$large"
pair "1,000,000 entries, quiet" "its floor" -- "$tallyman" BENCH -q \
    --vs "$floor" FILES/ALLFILES.DAT BULLETIN/BENCH
pair "its floor" "1,000,000 entries, quiet" -- "$floor" FILES/ALLFILES.DAT BULLETIN/BENCH \
    --vs "$tallyman" BENCH -q
pair --in-a "$sample" --in-b "$boards/sample-before" "sample board, quiet" "$rev" -- \
    "$tallyman" HARBOUR -q --vs "$before" HARBOUR -q
pair --in-a "$boards/sample-before" --in-b "$sample" "$rev, sample board" "this build" -- \
    "$before" HARBOUR -q --vs "$tallyman" HARBOUR -q
cd "$boards/sample-before"
pair "$rev, sample board" "its floor" -- "$before" HARBOUR -q \
    --vs "$floor" FILES/ALLFILES.DAT BULLETIN/HARBOUR
pair "its floor" "$rev, sample board" -- "$floor" FILES/ALLFILES.DAT BULLETIN/HARBOUR \
    --vs "$before" HARBOUR -q
