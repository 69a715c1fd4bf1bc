#!/usr/bin/env bash
# Times a run given the shipped overview template (--template, read from
# the file) against the same run with the built-in one, pair by pair on one
# processor and in both orders, on the board of 1,000,000 entries and on
# the sample board, quiet; then the layout of 1000 area rows against the
# line builders it replaced (bench/layout_rows.cpp); then, where REV is
# given, this build's plain run on the sample board against REV's, each in
# a board of its own.
#
#   bash bench/template.sh [REV]     # from the project's root
# RUNS=N sets the pairs a row (201).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/generated_board.sh
source bench/two_builds.sh
build=${BUILD:-build-bench}
runs=${RUNS:-201}
rev=${1:-}
if [ -n "$rev" ]; then
    build_two "$build" "$rev"
else
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYMAN_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
fi
build=$(realpath "$build")
tallyman="$build/tallyman"
pairs="$build/bench/bench_pairs"
layout=$(realpath templates/overview.tmpl)
boards="$build/boards"
large=$(generated_board "$build/make_board" "$boards" 1000000)
for copy in sample sample-before; do
    rm -rf "${boards:?}/$copy"
    "$build/make_board" examples/harbour-light.board "$boards/$copy" >/dev/null
done
cat "$large/FILES/ALLFILES.DAT" >/dev/null
pair() { "$pairs" --runs "$runs" "$@"; }

echo "| A | median | B | median | A / B, median of the pairs (range) |"
echo "|---|---|---|---|---|"
cd "$large"
pair "1,000,000 entries, --template" "built-in" -- "$tallyman" BENCH -q --template="$layout" \
    --vs "$tallyman" BENCH -q
pair "built-in, 1,000,000 entries" "--template" -- "$tallyman" BENCH -q \
    --vs "$tallyman" BENCH -q --template="$layout"
cd "$boards/sample"
pair "sample board, --template" "built-in" -- "$tallyman" HARBOUR -q --template="$layout" \
    --vs "$tallyman" HARBOUR -q
pair "built-in, sample board" "--template" -- "$tallyman" HARBOUR -q \
    --vs "$tallyman" HARBOUR -q --template="$layout"
echo
echo "| layout | median | yardstick | median | ratio, median of the runs | runs |"
echo "|---|---|---|---|---|---|"
"$build/bench/bench_layout_rows" "$runs"
if [ -n "$rev" ]; then
    echo
    echo "| A | median | B | median | A / B, median of the pairs (range) |"
    echo "|---|---|---|---|---|"
    pair --in-a "$boards/sample" --in-b "$boards/sample-before" "sample board, quiet" "$rev" -- \
        "$tallyman" HARBOUR -q --vs "$before" HARBOUR -q
    pair --in-a "$boards/sample-before" --in-b "$boards/sample" "$rev, sample board" "this build" -- \
        "$before" HARBOUR -q --vs "$tallyman" HARBOUR -q
fi
