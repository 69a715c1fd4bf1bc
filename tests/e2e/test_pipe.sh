#!/usr/bin/env bash
# The real binary with stdout in a pipe (and once on a dumb terminal): plain
# lines, no escape byte, no readability wait, and the documented exit statuses.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"

# Runs the program with stdout in a pipe; sets out (trailing line ends
# dropped), lines (their count) and rc.
run_piped() {
    { "$tallyman" "$@"; echo $? >"$scratch/rc"; } | cat >"$scratch/out"
    out=$(cat "$scratch/out")
    lines=$(wc -l <"$scratch/out")
    rc=$(cat "$scratch/rc")
}

run_piped </dev/null
expect_status usage 0 "$rc"
expect_equal "usage line count" 12 "$lines"
expect_equal "version line" "$version" "$(printf '%s\n' "$out" | head -1)"
expect_no_escape usage "$out"

start=$(date +%s)
run_piped bull extra </dev/null
elapsed=$(( $(date +%s) - start ))
expect_status "command-line error" 2 "$rc"
expect_equal "error display" "$(printf '%s\n\nCOMMAND LINE: BULL EXTRA\n>> Too many bulletin names <<' "$version")" "$out"
expect_true "no ten-second wait in a pipe (took ${elapsed}s)" test "$elapsed" -lt 5
expect_no_escape "error display" "$out"

run_piped $'a\e[2J' b </dev/null
expect_equal "control characters echoed as glyphs" "COMMAND LINE: A←[2J B" "$(printf '%s\n' "$out" | sed -n 3p)"
expect_no_escape "echoed control characters" "$out"

run_piped bull -c:40000 </dev/null
expect_status overflow 5 "$rc"
expect_equal "overflow report" "$(printf '%s\nOverflow' "$version")" "$out"

run_piped a b < <(printf 'typed ahead')
expect_status "keys on a piped stdin" 2 "$rc"

"$tallyman" <&- >/dev/null; rc=$?
expect_status "closed stdin" 0 "$rc"

# A run on the sample board.
board="$scratch/board"
"$bin/make_board" "$examples/harbour-light.board" "$board"
cd "$board"

run_piped bull </dev/null
expect_status "scan in a pipe" 0 "$rc"
expect_equal "scan in a pipe prints the version line only" "$version" "$out"

# Warnings for words a typo may explain come after the version line, and
# the run goes on.
{ "$tallyman" bull +1,x,99 -c:abc 2>&1; echo $? >"$scratch/rc"; } | cat >"$scratch/out"
expect_status "warnings" 0 "$(cat "$scratch/rc")"
expect_equal "warnings after the version line" "$(printf '%s\n%s\n%s\n%s' "$version" \
    "tallyman: warning: 'X' in the area list is not a number; read as area 0" \
    "tallyman: warning: conference 'ABC' is not a number; read as 0" \
    "tallyman: warning: area 99 is not on this board (12 file areas); it gives no row")" \
    "$(cat "$scratch/out")"

# The crontab line of the README and the man page: silent on success, all
# of the run's output on a warning or a failure, for cron to mail.
if command -v chronic >/dev/null; then
    expect_equal "chronic -e: a good run says nothing" "" "$(chronic -e "$tallyman" bull -q </dev/null 2>&1)"
    expect_equal "chronic -e: a warning is told, with the version line" "$version
tallyman: warning: 'X' in the area list is not a number; read as area 0" \
        "$(chronic -e "$tallyman" bull -q -x </dev/null 2>&1)"
    expect_true "chronic -e: a failure is told" grep -q "Too many bulletin names" \
        <<<"$(chronic -e "$tallyman" bull extra -q </dev/null 2>&1)"
elif [ "${CI:-}" = true ]; then
    fail "chronic (moreutils) is missing in CI"
fi

mv FILES/ALLFILES.DAT "$scratch/catalogue"
start=$(date +%s)
run_piped bull </dev/null
expect_status "missing catalogue" 4 "$rc"
expect_equal "access failure as plain lines, the note whole" "<< Line 1020 , error 53 on accessing ALLFILES.DAT >>
($(pwd -P)/FILES/ALLFILES.DAT: No such file or directory)" "$(tail -2 <<<"$out")"
expect_no_escape "access failure" "$out"
expect_true "no ten-second wait for the report in a pipe" test $(( $(date +%s) - start )) -lt 5
mv "$scratch/catalogue" FILES/ALLFILES.DAT


# Keys come from a terminal only: an Escape on a piped stdin is not read
# (an Escape typed on a terminal is, in the live fault table).
make_big_board "$examples/harbour-light.board" "$scratch/big"
cd "$scratch/big"
# The Escape is sent once the run has begun: its version line is out.
: >"$scratch/out"
{ $(slow_reads 200000) "$tallyman" bull -q < <(wait_for_line "^TallyMan" "$scratch/out"; printf '\033'); echo $? >"$scratch/rc"; } | cat >"$scratch/out"
expect_status "escape on a piped stdin" 0 "$(cat "$scratch/rc")"

# A dumb terminal is plain too, even when it is a terminal.
out=$(TERM=dumb script -qec "$tallyman a b" /dev/null </dev/null)
expect_no_escape "TERM=dumb" "$out"
expect_true "TERM=dumb shows the error" grep -q "Too many bulletin names" <<<"$out"

finish
