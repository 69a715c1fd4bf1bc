#!/usr/bin/env bash
# The sample board's bulletin through every BBS colour dialect with the real
# tallyview: each is read back to the same web page, by its extension or by
# --from, and converted to any other. A renderer that nobody here wrote
# (ansilove) draws the ANSI, PCBoard and raw-screen files of a bulletin of
# all 256 attributes pixel for pixel alike. Bytes that a terminal acts on
# never go to one.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
needs ansilove script
tallyview="$bin/tallyview"
kinds="ansi utf8-ansi pcboard pipe ctrl-a avatar bin scr"

sample_bulletin
"$tallyview" --html "$sample_scr" >"$scratch/harbour.html"
for kind in $kinds; do
    "$tallyview" --to=$kind "$sample_scr" >"$scratch/harbour.$kind"
    expect_status "--to=$kind" 0 $?
    # The page shows when the file was written: the same time for both.
    touch -r "$sample_scr" "$scratch/harbour.$kind"
    "$tallyview" --from=$kind --to=html "$scratch/harbour.$kind" >"$scratch/page.html"
    expect_true "--from=$kind: the page of the .SCR" cmp -s "$scratch/harbour.html" "$scratch/page.html"
done
expect_true "--to=ansi is --ansi" cmp -s "$scratch/harbour.ansi" <("$tallyview" --ansi "$sample_scr")

# Shown on the terminal by their extensions, in any case, as the .SCR shows.
"$tallyview" "$sample_scr" >"$scratch/shown"
for pair in ansi:HARBOUR.ANS pcboard:harbour.pcb avatar:HARBOUR.AVT bin:HARBOUR.Bin; do
    cp "$scratch/harbour.${pair%%:*}" "$scratch/${pair#*:}"
    "$tallyview" "$scratch/${pair#*:}" >"$scratch/again"
    expect_true "${pair#*:} shown as the .SCR" cmp -s "$scratch/shown" "$scratch/again"
done
"$tallyview" --from=ctrl-a --to=pcboard "$scratch/harbour.ctrl-a" >"$scratch/converted"
expect_true "ctrl-a to pcboard: the .SCR's pcboard" cmp -s "$scratch/harbour.pcboard" "$scratch/converted"
"$tallyview" --from=pcboard --to=ctrl-a "$scratch/harbour.pcboard" >"$scratch/converted"
expect_true "and back" cmp -s "$scratch/harbour.ctrl-a" "$scratch/converted"
"$tallyview" --from=pipe --to=pcboard "$scratch/harbour.pipe" >"$scratch/converted"
expect_equal "pipe to pcboard: all but the clear screen, which pipe codes have not" \
    "$(tail -c +6 "$scratch/harbour.pcboard" | od -c)" "$(od -c <"$scratch/converted")"
printf '|12Red |99 and @X1FBlue\r\n' >"$scratch/codes.txt"
expect_equal "a code tallyview does not know is shown as text" "Red |99 and @X1FBlue" \
    "$("$tallyview" --from=pipe "$scratch/codes.txt")"

# All 256 attributes, each on "Ab" and a block: ansilove reads .PCB with
# backgrounds 8-15 bright, the others both ways (-i). Without -i, ansilove
# 4.1.6 draws the raw screen's backgrounds 8 (blink over black) dark grey,
# unlike its own ANSI: that row is left out there.
python3 - "$scratch/every.scr" "$scratch/blinking.scr" <<'PY'
import sys
def bulletin(attributes):
    out = b"@CLS@"
    for row in range(0, len(attributes), 16):
        for a in attributes[row:row + 16]:
            out += b"@%02X@Ab\xdb " % a
        out += b"\r\n"
    return out
open(sys.argv[1], "wb").write(bulletin(list(range(256))))
open(sys.argv[2], "wb").write(bulletin([a for a in range(256) if a & 0xf0 != 0x80]))
PY
for bulletin in every blinking; do
    "$tallyview" --to=ansi "$scratch/$bulletin.scr" >"$scratch/$bulletin.ans"
    "$tallyview" --to=pcboard "$scratch/$bulletin.scr" >"$scratch/$bulletin.pcb"
    "$tallyview" --to=bin "$scratch/$bulletin.scr" >"$scratch/$bulletin.bin"
    for ice in "" -i; do
        ansilove -q $ice -o "$scratch/$bulletin$ice.ans.png" "$scratch/$bulletin.ans"
        ansilove -q $ice -c 80 -o "$scratch/$bulletin$ice.bin.png" "$scratch/$bulletin.bin"
    done
    ansilove -q -o "$scratch/$bulletin.pcb.png" "$scratch/$bulletin.pcb"
done
for pair in every-i.ans:every.pcb every-i.ans:every-i.bin blinking.ans:blinking.bin; do
    expect_equal "ansilove: ${pair%%:*} and ${pair#*:} alike" "" \
        "$(python3 "$here/same_pixels.py" "$scratch/${pair%%:*}.png" "$scratch/${pair#*:}.png")"
done
expect_true "ansilove: iCE colours change the picture" \
    bash -c "! python3 '$here/same_pixels.py' '$scratch/every.ans.png' '$scratch/every-i.ans.png' >/dev/null"
"$tallyview" --to=html "$scratch/every.scr" >"$scratch/every.html"
for kind in $kinds; do
    [ "$kind" = pcboard ] && continue # its two attributes that are no colours
    "$tallyview" --to=$kind "$scratch/every.scr" >"$scratch/every-out.$kind"
    touch -r "$scratch/every.scr" "$scratch/every-out.$kind"
    "$tallyview" --from=$kind --to=html "$scratch/every-out.$kind" >"$scratch/page.html"
    expect_true "every attribute through $kind: the same page" cmp -s "$scratch/every.html" "$scratch/page.html"
done

# AVT/0 repeats a character up to 255 times in three bytes: a file that
# would be more than any bulletin is not one.
python3 -c 'import sys; sys.stdout.buffer.write(b"\x19x\xff" * 20000)' >"$scratch/repeats.avt"
"$tallyview" "$scratch/repeats.avt" "$sample_scr" >"$scratch/out" 2>"$scratch/err"
expect_status "a text past any bulletin" 1 $?
expect_equal "a text past any bulletin: reported" "tallyview: cannot read $scratch/repeats.avt: more than 4 Mi characters and line ends once its codes are read: not a bulletin" "$(cat "$scratch/err")"
expect_equal "a text past any bulletin: the other file shown" 1 "$(grep -c "GRAND TOTAL" "$scratch/out")"

# The guide's pictures are what this build and ansilove draw.
bash "$here/../../tools/dialect_pictures.sh" "$bin" "$scratch/pictures" >/dev/null
for picture in "$here"/../../docs/dialects/*.png; do
    expect_equal "the guide's $(basename "$picture")" "" \
        "$(python3 "$here/same_pixels.py" "$picture" "$scratch/pictures/$(basename "$picture")")"
done
expect_equal "a picture for every dialect but the host's" 7 "$(ls "$scratch/pictures" | wc -l)"

# The raw screen and AVT/0 hold attribute bytes a terminal would act on.
for kind in bin avatar; do
    script -qec "'$tallyview' --to=$kind '$sample_scr'; echo \"status \$?\"" /dev/null >"$scratch/tty" 2>&1
    expect_equal "--to=$kind on a terminal: refused" \
        "tallyview: --to=$kind writes bytes that a terminal acts on; send standard output to a file or a pipe
status 2" "$(tr -d '\r' <"$scratch/tty")"
done

finish
