#!/usr/bin/env bash
# Times the catalogue scan on generated boards of 10,000 and 1,000,000 entries
# (the larger catalogue is 297 MB) against `cat` of the same file, in the
# page cache; counts the bytes sent to an 80 x 25 terminal and the peak
# resident memory. Needs hyperfine, script (util-linux) and /usr/bin/time.
#
#   bash bench/run.sh            # from the project's root
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
tallyman=$(realpath "$build/tallyman")

board() {
    local entries=$1 dir="$build/bench/$1"
    if [ ! -f "$dir/FILES/ALLFILES.DAT" ]; then
        mkdir -p "$build/bench"
        { cat examples/harbour-light.board; echo "generate $entries 1"; } >"$build/bench/$entries.board"
        "$build/make_board" "$build/bench/$entries.board" "$dir"
    fi
    realpath "$dir"
}

# A run on a pseudo-terminal of 80 x 25; extra arguments such as -q go to TallyMan.
on_terminal() { echo "script -qfec 'stty rows 25 cols 80; TERM=xterm $tallyman BENCH $*' /dev/null </dev/null"; }

small=$(board 10000)
large=$(board 1000000)
cat "$large/FILES/ALLFILES.DAT" >/dev/null

echo "== time, 1,000,000 entries (297 MB, in the page cache)"
(cd "$large" && hyperfine --warmup 3 --runs 30 -N \
    --command-name "cat ALLFILES.DAT > /dev/null" "sh -c 'cat FILES/ALLFILES.DAT > /dev/null'" \
    --command-name "quiet scan, stdout to /dev/null" "sh -c '$tallyman BENCH -q > /dev/null'")
# Both on the same pseudo-terminal, so that the terminal's own cost is in both.
(cd "$large" && hyperfine --warmup 3 --runs 30 -N \
    --command-name "quiet scan on a terminal" "sh -c \"$(on_terminal -q)\"" \
    --command-name "scan with the status screen" "sh -c \"$(on_terminal)\"")

echo "== bytes sent to the terminal"
for dir in "$small" "$large"; do
    printf '%s entries: ' "$(basename "$dir")"
    (cd "$dir" && sh -c "$(on_terminal)" | wc -c)
done

echo "== peak resident memory (KiB)"
for dir in "$small" "$large"; do
    printf '%s entries, quiet: ' "$(basename "$dir")"
    (cd "$dir" && /usr/bin/time -f %M "$tallyman" BENCH -q 2>&1 >/dev/null | tail -1)
    printf '%s entries, status screen: ' "$(basename "$dir")"
    (cd "$dir" && /usr/bin/time -f %M script -qfec "stty rows 25 cols 80; TERM=xterm /usr/bin/time -o /dev/stderr -f %M $tallyman BENCH" /dev/null </dev/null 2>&1 >/dev/null | head -1)
done
