#!/usr/bin/env bash
# The histories of the earlier schemas that the upgrade tests load, as SQL
# dumps in tests/data: each written by the released binaries themselves,
# built here from their commits, on the worked example's board.
#
#   bash tools/history_fixtures.sh SCRATCH-DIR
#
# 3.20-3 (a5f3bcc): user_version 1 without snapshot_changes.
# 3.20-4 (f74d8de): user_version 1 with snapshot_changes.
# 3.20-5 (009c561): user_version 2, an entry for each area, name and
#                   occurrence, whatever came and went.
# 3.20-7 (15e4ec9): user_version 3, the stays, no announcements.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mkdir -p "$1" && cd "$1" && pwd)
declare -A commits=([3203]=a5f3bcc [3204]=f74d8de [3205]=009c561 [3207]=15e4ec9)
for release in 3203 3204 3205 3207; do
    tree="$scratch/tree-$release"
    [ -d "$tree" ] || git -C "$root" worktree add -f "$tree" "${commits[$release]}" >/dev/null
    cmake -S "$tree" -B "$tree/build" -DTALLYMAN_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$tree/build" -j "$(nproc)" --target tallyman make_board >/dev/null
done
worked="$root/tests/data/worked-example.board"
# The worked example with the last entry of NAME at DOWNLOADS, and LINES added.
variant() { sed "/^entry .* $1\$/s/^entry \([0-9]*\) \([0-9]*\) [0-9]* /entry \1 \2 $2 /" "$worked"; printf '%s' "${3:-}"; }
# RELEASE BOARD-TEXT: one run of that release's binary on that catalogue.
run() {
    printf '%s\n' "$2" >"$board/run.board"
    "$scratch/tree-$1/build/make_board" "$board/run.board" "$board" >/dev/null
    (cd "$board" && "$scratch/tree-$1/build/tallyman" bull -q --history=h.sqlite >/dev/null)
}
dump() {
    {
        echo "-- $2"
        echo "-- Made by tools/history_fixtures.sh; loaded by tests/driver/history_upgrade_test.cpp."
        echo "PRAGMA application_id = $(sqlite3 "$board/h.sqlite" 'PRAGMA application_id');"
        echo "PRAGMA user_version = $(sqlite3 "$board/h.sqlite" 'PRAGMA user_version');"
        sqlite3 "$board/h.sqlite" .dump
    } >"$root/tests/data/$1.sql"
}
fresh() { board="$scratch/board"; rm -rf "$board"; mkdir -p "$board"; }

fresh
run 3203 "$(cat "$worked")"
dump history-3.20-3 "3.20-3: one run of the worked example."

fresh
run 3204 "$(variant UTIL.ZIP 70)"
run 3204 "$(cat "$worked")"
dump history-3.20-4 "3.20-4: UTIL.ZIP's last entry at 70 downloads, then the worked example (a row of snapshot_changes)."

fresh
run 3204 "$(cat "$worked")"
run 3204 "$(variant GAME.ZIP 720)"
run 3203 "$(variant GAME.ZIP 750 $'\nentry 1 5 9 NEWS.TXT')"
dump history-3.20-4-packed-by-3.20-3 "3.20-4 twice (GAME.ZIP's last entry at 720 downloads), then 3.20-3 with it at 750 and NEWS.TXT added, which packs its snapshot anew and leaves the row of snapshot_changes."

fresh
run 3204 "$(cat "$worked")"
run 3204 "$(variant GAME.ZIP 720)"
run 3203 "$(variant GAME.ZIP 750)"
dump history-3.20-4-changed-by-3.20-3 "3.20-4 twice (GAME.ZIP's last entry at 720 downloads), then 3.20-3 with it at 750, a change it keeps in states alone."

fresh
news=$'\nentry 1 5 9 NEWS.TXT'
run 3205 "$(cat "$worked")$news"
run 3205 "$(cat "$worked")"
run 3205 "$(sed 's/^entry 3 890 708 GAME.ZIP$/entry 3 900 708 GAME.ZIP/' "$worked")"$'\nentry 1 5 12 NEWS.TXT'
dump history-3.20-5 "3.20-5: the worked example with NEWS.TXT, without it, then with it back and GAME.ZIP's last entry at another size."

# 3.20-7 records the catalogue's folder: the tests' board has it in the
# host's own folder.
fresh
run 3207 "$(sed '/^catalogue-dir/d' "$worked")"
dump history-3.20-7 "3.20-7: one run of the worked example, its catalogue in the host's folder."
