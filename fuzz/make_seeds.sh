#!/usr/bin/env bash
# Rebuilds the committed seed corpora: the whole-run seeds from the board
# descriptions in seeds/ (through make_board), the text seeds as they stand.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
make_board=${1:-$here/../build/make_board}
for description in "$here"/seeds/*.board; do
    "$make_board" --fuzz-seed "$description" "$here/corpus/run/$(basename "$description" .board)"
done
