#!/usr/bin/env bash
# The sample board's bulletin as an ANSI file, read by an ANSI-art renderer
# that nobody here wrote (ansilove, with the SAUCE record's hints): the
# picture has the size of a DOS text screen of that many lines in 9-pixel
# letters at the old aspect ratio, the frame's lines run on without a gap,
# and known cells show their colours. A shell's prompt after the file is in
# its own colours.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
needs ansilove

sample_bulletin
"$bin/tallyview" --ansi "$sample_scr" >"$scratch/harbour.ans"
expect_status "tallyview --ansi" 0 $?
lines=$(grep -c $'\r' "$sample_scr")
expect_equal "the text ends in the terminal's own colours" "$(printf '\r\n\e[0m\x1a')" \
    "$(head -c -128 "$scratch/harbour.ans" | tail -c 7)"

ansilove -S -o "$scratch/harbour.png" "$scratch/harbour.ans" >"$scratch/ansilove.out" 2>&1
expect_status "ansilove renders it" 0 $?
expect_true "ansilove reads the hints" grep -qx "Bits: 9" "$scratch/ansilove.out"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' \
    "$scratch/harbour.png")
# 80 letters of 9 pixels; 16-pixel rows, stretched by 1.35 to the old aspect ratio.
expect_equal "the picture's size" "720 $((lines * 16 * 135 / 100))" "$size"
expect_equal "the bulletin on the picture" "" \
    "$(python3 "$here/check_screenshot.py" "$scratch/harbour.png" "$lines" \
        2,3,17,FFFFFF 2,28,22,55FFFF 7,7,9,FFFF55 $((lines - 1)),38,6,FFFFFF 2>&1)"

finish
