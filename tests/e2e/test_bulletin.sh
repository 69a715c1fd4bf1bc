#!/usr/bin/env bash
# The whole job with the real binary: the worked example, written with and
# without the status screen, byte for byte, and shown by tallyview.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"

# The expected files, from their readable form: CR LF line ends, code page 437.
expected() { sed 's/$/\r/' "$data/$1" | iconv -f UTF-8 -t CP437; }

"$bin/make_board" "$data/worked-example.board" "$scratch/board" || fail "make_board"
cd "$scratch/board"

"$tallyman" harbour </dev/null >"$scratch/out"
expect_status "normal run" 0 $?
expect_true "plain bulletin byte for byte" cmp -s BULL/HARBOUR.BBS <(expected worked-example.bbs.txt)
expect_true "colour bulletin byte for byte" cmp -s BULL/HARBOUR.SCR <(expected worked-example.scr.txt)
cp BULL/HARBOUR.BBS "$scratch/first.bbs"
cp BULL/HARBOUR.SCR "$scratch/first.scr"

"$tallyman" HARBOUR.SCR -q </dev/null >"$scratch/out"
expect_status "quiet run" 0 $?
expect_true "quiet run writes the same plain bulletin" cmp -s BULL/HARBOUR.BBS "$scratch/first.bbs"
expect_true "quiet run writes the same colour bulletin" cmp -s BULL/HARBOUR.SCR "$scratch/first.scr"
expect_equal "only the two bulletins in the directory" "HARBOUR.BBS HARBOUR.SCR" "$(bulletin_files BULL)"

# On a terminal too, with the status screen: the same files, and a cleared screen at the end.
TERM=xterm script -qfec "stty rows 25 cols 80; $tallyman harbour" /dev/null </dev/null >"$scratch/screen"
expect_true "terminal run writes the same colour bulletin" cmp -s BULL/HARBOUR.SCR "$scratch/first.scr"
expect_true "the screen was drawn" grep -q $'\e\[2J' "$scratch/screen"

shown=$("$bin/tallyview" BULL/HARBOUR.SCR)
expect_equal "tallyview in plain mode" "$(sed 's/^@CLS@//' "$data/worked-example.bbs.txt")" "$shown"
expect_no_escape "tallyview in plain mode" "$shown"
"$bin/tallyview" missing.scr 2>/dev/null
expect_status "tallyview on a missing file" 1 $?

# The options every Linux program answers, and what a wrong one does.
expect_equal "tallyman --version" "$version" "$("$tallyman" --version </dev/null)"
expect_status "tallyman --version" 0 $?
help=$("$tallyman" --help </dev/null)
expect_status "tallyman --help" 0 $?
expect_equal "tallyman --help shows the usage screen" \
    "[D:][\path\]TALLYMAN <display> [{+|-}area's] [-c:nnnn] [-q]" "$(sed -n 3p <<<"$help")"
expect_equal "tallyview --version" "$version" "$("$bin/tallyview" --version)"
expect_true "tallyview --help" grep -q -- "--html" <("$bin/tallyview" --help)
for wrong in "--colour BULL/HARBOUR.SCR" "-x" "" "--html" "--ansi a b"; do
    "$bin/tallyview" $wrong >"$scratch/out" 2>"$scratch/err"
    expect_status "tallyview $wrong" 2 $?
    expect_true "tallyview $wrong: a usage line on stderr" grep -q "^usage: tallyview" "$scratch/err"
    expect_equal "tallyview $wrong: nothing on stdout" "" "$(cat "$scratch/out")"
done
"$bin/tallyview" --ansi BULL/HARBOUR.SCR >"$scratch/harbour.ans"
expect_equal "tallyview --ansi: the SAUCE record last" "SAUCE00Harbour Light BBS FILE DATABASE" \
    "$(tail -c 128 "$scratch/harbour.ans" | head -c 38)"

finish
