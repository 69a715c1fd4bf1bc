#!/usr/bin/env bash
# Times the history (--history) on the generated board of 1,000,000 entries
# of distinct names (a copy of its own, whose catalogue the days change) and
# on the sample board, against the same runs without it, pair by pair on
# one processor:
#   - a quiet overview with a history in which no entry changed, against
#     the plain quiet overview, and the limit of such a run (the scan's
#     floor and one read of the history file) against it too;
#   - 30 simulated daily runs with 1 % of the entries changed each day
#     (bench/history_days.cpp), amortised: the sum of the history's runs
#     against the sum of the plain ones;
#   - the first run, which makes the history, against the plain run;
#   - the sample board with its history against its plain run;
# then the peak memory, and the history file after 365 simulated days with
# 1 % changed each day against 64 bytes an entry plus 64 bytes a change.
#
#   bash bench/history.sh        # from the project's root
# RUNS=N sets the pairs a row (31); DAYS=N the days of the size (365).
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
pairs="$build/bench/bench_pairs"
days_tool="$build/bench/bench_history_days"
boards="$build/boards"
large=$(generated_board "$build/make_board" "$boards" 1000000)
work="$boards/history"
rm -rf "$work"
cp -a "$large" "$work"
rm -rf "$boards/sample"
"$build/make_board" examples/harbour-light.board "$boards/sample" >/dev/null
history="$work/h.sqlite"
fresh() { rm -f "$history" "$history-wal" "$history-shm"; }
pair() { "$pairs" --runs "$runs" "$@"; }

cd "$work"
cat FILES/ALLFILES.DAT >/dev/null
echo "| A | median | B | median | A / B, median of the pairs (range) |"
echo "|---|---|---|---|---|"
fresh
"$tallyman" BENCH -q --history="$history" >/dev/null
pair "quiet overview, history, no entry changed" "quiet overview" -- \
    "$tallyman" BENCH -q --history="$history" --vs "$tallyman" BENCH -q
# The limit of a run that changes nothing: the scan's floor, then the
# history file read once (its packed state is most of it).
pair "the limit: the floor, then the history read once" "quiet overview" -- \
    sh -c "'$build/bench/bench_floor' FILES/ALLFILES.DAT >/dev/null && cat '$history' >/dev/null" \
    --vs sh -c "exec '$tallyman' BENCH -q"
# The first run: each run of A makes a new history (the removal is in both).
pair "first run, making the history" "quiet overview" -- \
    sh -c "rm -f '$history' '$history-wal' '$history-shm'; exec '$tallyman' BENCH -q --history='$history'" \
    --vs sh -c "rm -f '$history.none'; exec '$tallyman' BENCH -q"
cd "$boards/sample"
rm -f h.sqlite h.sqlite-wal h.sqlite-shm
"$tallyman" HARBOUR -q --history=h.sqlite >/dev/null
pair "sample board, history" "sample board" -- "$tallyman" HARBOUR -q --history=h.sqlite \
    --vs "$tallyman" HARBOUR -q

echo
cd "$work"
fresh
python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(f"the first run: peak memory {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss} KiB")' \
    "$tallyman" BENCH -q --history="$history"
"$days_tool" 30 10 FILES/ALLFILES.DAT "$history" -- "$tallyman" BENCH -q
fresh
"$tallyman" BENCH -q --history="$history" >/dev/null
"$days_tool" "$days" 10 FILES/ALLFILES.DAT "$history" -- "$tallyman" BENCH -q
# The file after those days: its bytes against 64 an entry plus 64 a change
# (a state that changed, or an entry that appeared after the first run).
python3 - "$history" <<'PY'
import os, sqlite3, sys
path = sys.argv[1]
db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
entries = db.execute("SELECT count(*) FROM entries").fetchone()[0]
first = db.execute("SELECT count(*) FROM entries WHERE run = (SELECT min(run) FROM runs)").fetchone()[0]
changes = db.execute("SELECT count(*) FROM states").fetchone()[0] + entries - first
size = sum(os.path.getsize(path + s) for s in ("", "-wal") if os.path.exists(path + s))
budget = 64 * first + 64 * changes
print(f"history file after {db.execute('SELECT count(*) FROM runs').fetchone()[0]} runs: "
      f"{size} bytes for {first} entries and {changes} changes, "
      f"{size / budget:.3f} of 64 bytes an entry plus 64 a change")
PY
