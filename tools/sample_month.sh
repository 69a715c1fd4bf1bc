#!/usr/bin/env bash
# The sample board over a simulated month, as the README shows it: each
# day a catalogue of its own by make_board (one more upload a day, each
# upload downloaded more every day), the day's run with the history, the
# new files' list, the feed and the chart, and the run's record dated back
# to its day with sqlite3.
#
#   bash tools/sample_month.sh BUILD-DIR DIR    # e.g. build build/month
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
cd "$2"
rm -f h.sqlite h.sqlite-wal h.sqlite-shm
for day in $(seq 30 -1 0); do
    {
        cat "$root/examples/harbour-light.board"
        for upload in $(seq 1 $((30 - day))); do
            printf 'entry 12 %d %d UPLOAD%02d.ZIP\n' $((upload * 37 % 900 + 10)) \
                $(((30 - day - upload) * (upload % 4 + 1))) "$upload"
        done
    } >day.board
    "$build/make_board" day.board . >/dev/null
    "$build/tallyman" NEW --top=new -q --history=h.sqlite --feed=new.atom --chart=board.svg >/dev/null
    sqlite3 h.sqlite "UPDATE runs SET time = time - $day * 86400 WHERE run = (SELECT max(run) FROM runs)"
done
echo "the month's history: $2/h.sqlite; its chart: $2/board.svg; its feed: $2/new.atom"
