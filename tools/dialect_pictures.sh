#!/usr/bin/env bash
# The sample board's bulletin through each colour dialect, as ansilove
# draws it, for the user's guide (docs/dialects/): the ANSI, PCBoard and
# raw-screen files drawn as they are, the others first read back by
# tallyview and written as ANSI, which is what ansilove reads.
#
#   bash tools/dialect_pictures.sh BUILD-DIR DIR    # e.g. build docs/dialects
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/make_board" "$root/examples/harbour-light.board" "$work/board" >/dev/null
(cd "$work/board" && "$build/tallyman" HARBOUR -q >/dev/null)
bulletin=$work/board/BULLETIN/HARBOUR.SCR
for kind in ansi utf8-ansi pcboard pipe ctrl-a avatar bin; do
    "$build/tallyview" --to=$kind "$bulletin" >"$work/harbour.$kind"
    case $kind in
        ansi) ansilove -q -t ans -o "$out/$kind.png" "$work/harbour.$kind" ;;
        pcboard) ansilove -q -t pcb -o "$out/$kind.png" "$work/harbour.$kind" ;;
        bin) ansilove -q -t bin -c 80 -o "$out/$kind.png" "$work/harbour.$kind" ;;
        *)
            "$build/tallyview" --from=$kind --to=ansi "$work/harbour.$kind" >"$work/back.ans"
            ansilove -q -t ans -o "$out/$kind.png" "$work/back.ans"
            ;;
    esac
done
echo "the pictures: $out"
