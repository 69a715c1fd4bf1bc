#!/usr/bin/env bash
# Times --feed and --chart on the generated board of 1,000,000 entries of
# distinct names with a history of 365 simulated days (bench_history_days,
# 1 % of the entries downloaded more each day; the runs then dated a day
# apart), 100 of whose entries were renamed since the last week, so that
# the feed has new files; pair by pair on one processor:
#   - the new files' list with the feed and the chart, against the list
#     alone (both compare the whole catalogue with the baseline);
#   - the quiet overview with the chart, against the overview alone (both
#     compare it with the snapshot as they scan).
#
#   bash bench/feed_chart.sh     # from the project's root
# RUNS=N sets the pairs a row (31); DAYS=N the days recorded (365).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/generated_board.sh
build=${BUILD:-build-bench}
runs=${RUNS:-31}
days=${DAYS:-365}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYMAN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
build=$(realpath "$build")
tallyman="$build/tallyman"
large=$(generated_board "$build/make_board" "$build/boards" 1000000)
work="$build/boards/feed"
rm -rf "$work"
cp -a "$large" "$work"
cd "$work"
history="$work/h.sqlite"
"$tallyman" BENCH -q --history="$history" >/dev/null
"$build/bench/bench_history_days" "$days" 10 FILES/ALLFILES.DAT "$history" -- "$tallyman" BENCH -q \
    >/dev/null
sqlite3 "$history" "UPDATE runs SET time = time - ((SELECT max(run) FROM runs) - run + 1) * 86400"
# 100 entries spread over the catalogue take new names (entry k at
# (k + 1) x 297, its name's length and 12 bytes 8 in), then a run records them.
python3 - FILES/ALLFILES.DAT <<'PY'
import os, sys
fd = os.open(sys.argv[1], os.O_RDWR)
entries = os.fstat(fd).st_size // 297 - 1
for k in range(100):
    os.pwrite(fd, bytes([11]) + b"NEW%05d.ZIP" % k, (k * (entries // 100) + 1) * 297 + 8)
PY
"$tallyman" BENCH -q --history="$history" >/dev/null
pair() { "$build/bench/bench_pairs" --runs "$runs" "$@"; }
echo "| A | median | B | median | A / B, median of the pairs (range) |"
echo "|---|---|---|---|---|"
pair "new files, feed and chart" "new files" -- \
    "$tallyman" NEW --top=new -q --history="$history" --feed=new.atom --chart=board.svg \
    --vs "$tallyman" NEW --top=new -q --history="$history"
pair "quiet overview, history, chart" "quiet overview, history" -- \
    "$tallyman" BENCH -q --history="$history" --chart=board.svg \
    --vs "$tallyman" BENCH -q --history="$history"
echo
echo "the feed: $(grep -c '<entry>' new.atom) entries; the chart: $(grep -c 'data-files=' board.svg) days"
