#!/usr/bin/env bash
# The shipped templates with the real binary: a run given one of them writes,
# prints and returns what the same run does without it, on the sample board
# and on one of 20,000 more entries, for the overview and every list; a
# faulty template is refused in the GNU form with nothing written.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
templates=$(cd "$here/../../templates" && pwd)

# One run in a board: its status, stdout and stderr (less the clock's
# lines) and both bulletins, into a folder of its own.
record() {
    local board=$1 into=$2
    shift 2
    mkdir -p "$into"
    (cd "$board" && "$tallyman" "$@" </dev/null >"$into/stdout" 2>"$into/stderr"; echo $? >"$into/status")
    cp "$board"/*/OUT.SCR "$board"/*/OUT.BBS "$into/" || fail "$into: no bulletins"
}

# Two copies of a board whose history holds a run of `before` eight days
# back; the board is `after` now.
two_boards() {
    local before=$1 after=$2 name=$3
    for copy in without with; do
        local board="$scratch/$name-$copy"
        "$bin/make_board" "$before" "$board" >/dev/null || fail "make_board"
        (cd "$board" && "$tallyman" OUT -q --history=h.sqlite >/dev/null &&
            sqlite3 h.sqlite "UPDATE runs SET time = time - 8 * 86400") || fail "the first run"
        "$bin/make_board" "$after" "$board" >/dev/null || fail "make_board"
    done
}

{ cat "$examples/harbour-light.board"; echo "generate 20000 3"; } >"$scratch/large.board"
{ cat "$scratch/large.board"; echo "generate 3000 4"; } >"$scratch/larger.board"
for boards in sample:"$data/worked-example.board":"$data/worked-example-later.board" \
    large:"$scratch/large.board":"$scratch/larger.board"; do
    IFS=: read -r name before after <<<"$boards"
    two_boards "$before" "$after" "$name"
    for kind in overview downloads size new gained; do
        arguments=(OUT -q --history=h.sqlite)
        [ "$kind" = overview ] || arguments+=(--top="$kind" --rows=25)
        record "$scratch/$name-without" "$scratch/out/$name-$kind-without" "${arguments[@]}"
        record "$scratch/$name-with" "$scratch/out/$name-$kind-with" "${arguments[@]}" \
            --template="$templates/$kind.tmpl"
        expect_true "$name, $kind: the same with templates/$kind.tmpl" \
            diff -r "$scratch/out/$name-$kind-without" "$scratch/out/$name-$kind-with"
        expect_equal "$name, $kind: exit status" 0 "$(cat "$scratch/out/$name-$kind-with/status")"
    done
done

board="$scratch/large-with"
cp "$board/BULLETIN/OUT.BBS" "$scratch/before.bbs"
printf '{#areas}\n{area:3} {nmae}\n{/areas}\n' >"$scratch/bad.tmpl"
(cd "$board" && "$tallyman" OUT -q --template="$scratch/bad.tmpl" </dev/null >/dev/null 2>"$scratch/err")
expect_status "a faulty template" 2 $?
expect_equal "its fault in the GNU form" "$scratch/bad.tmpl:2:11: unknown name \"nmae\"" "$(cat "$scratch/err")"
expect_true "the old bulletin stays" cmp -s "$board/BULLETIN/OUT.BBS" "$scratch/before.bbs"
"$tallyman" --check-template="$scratch/bad.tmpl" </dev/null >/dev/null 2>&1
expect_status "--check-template of a faulty template" 2 $?
"$tallyman" --check-template="$templates/overview.tmpl" </dev/null >/dev/null 2>"$scratch/err"
expect_status "--check-template of the shipped overview" 0 $?
expect_equal "and it says nothing of it" "" "$(cat "$scratch/err")"

finish
