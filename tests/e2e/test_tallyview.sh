#!/usr/bin/env bash
# tallyview never fails silently and never aborts: a write that fails (a
# full disk, a closed pipe) is reported in every mode, and each file that
# cannot be shown (a folder, a device, a read error, a file far too large
# for a bulletin) is reported with its name and reason while the others are
# still shown. The exit status is then 1.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
tallyview="$bin/tallyview"

"$bin/make_board" "$data/worked-example.board" "$scratch/board" >/dev/null
(cd "$scratch/board" && "$tallyman" HARBOUR -q >/dev/null) || fail "the run on the worked example failed"
bulletin="$scratch/board/BULL/HARBOUR.SCR"

for mode in "" --html --ansi --help --version; do
    files=$bulletin
    case "$mode" in --help | --version) files= ;; esac
    "$tallyview" $mode $files >/dev/full 2>"$scratch/err"
    expect_status "tallyview $mode > /dev/full" 1 $?
    expect_equal "tallyview $mode > /dev/full: the report" \
        "tallyview: cannot write standard output: No space left on device" "$(cat "$scratch/err")"
done
closed_pipe=$(python3 - "$tallyview" "$bulletin" <<'PY'
import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
run = subprocess.run([sys.argv[1], "--html", sys.argv[2]], stdout=write_end, stderr=subprocess.PIPE)
print(run.returncode, run.stderr.decode().strip())
PY
)
expect_equal "tallyview --html into a closed pipe" "1 tallyview: cannot write standard output: Broken pipe" \
    "$closed_pipe"

cp "$scratch/board/BULL/HARBOUR.BBS" "$scratch/second.bbs"
truncate -s 10M "$scratch/huge.scr"
"$tallyview" "$scratch/board/BULL" "$bulletin" /dev/zero "$scratch/huge.scr" "$scratch/none.scr" \
    "$scratch/second.bbs" >"$scratch/out" 2>"$scratch/err"
expect_status "files that cannot be shown among others" 1 $?
expect_equal "each one reported with its reason" "tallyview: cannot read $scratch/board/BULL: Is a directory
tallyview: cannot read /dev/zero: not a regular file
tallyview: cannot read $scratch/huge.scr: larger than 4 MiB: not a bulletin
tallyview: cannot read $scratch/none.scr: No such file or directory" "$(cat "$scratch/err")"
expect_equal "the others still shown" 2 "$(grep -c "GRAND TOTAL" "$scratch/out")"

$traced -P "$bulletin" -e trace=read -e inject=read:error=EIO \
    "$tallyview" "$bulletin" "$scratch/second.bbs" >"$scratch/out" 2>"$scratch/err"
expect_status "a read error" 1 $?
expect_equal "a read error: reported" "tallyview: cannot read $bulletin: Input/output error" "$(cat "$scratch/err")"
expect_equal "a read error: the other file shown" 1 "$(grep -c "GRAND TOTAL" "$scratch/out")"
"$tallyview" --html "$scratch/board/BULL" >"$scratch/out" 2>"$scratch/err"
expect_status "tallyview --html of a folder" 1 $?
expect_equal "tallyview --html of a folder: no page" "" "$(cat "$scratch/out")"

# A wrong option, or a page or a dialect asked of two bulletins, is named
# before the usage, and nothing is written.
for case in "--bogus|option '--bogus' is not an option of tallyview" \
    "--html --ansi|option '--ansi' is not used that way" \
    "--html $bulletin|--html makes one file of one bulletin, on stdout; give one FILE.SCR, not 2" \
    "--ansi $bulletin|--ansi makes one file of one bulletin, on stdout; give one FILE.SCR, not 2" \
    "--to=text|option '--to=text' names no kind tallyview writes; it writes html, ansi, utf8-ansi, pcboard, pipe, ctrl-a, avatar, bin, scr" \
    "--from=html|option '--from=html' names no kind tallyview reads; it reads scr, ansi, utf8-ansi, pcboard, pipe, ctrl-a, avatar, bin" \
    "--to|option '--to' is not used that way" \
    "--from=pipe --from=ansi|option '--from=ansi' is not used that way" \
    "--to=pipe $bulletin|--to=pipe makes one file of one bulletin, on stdout; give one FILE, not 2"; do
    args=${case%%|*}
    # shellcheck disable=SC2086
    "$tallyview" $args "$bulletin" >"$scratch/out" 2>"$scratch/err"
    expect_status "tallyview $args" 2 $?
    expect_equal "tallyview $args: the option named" "tallyview: ${case#*|}" "$(head -n 1 "$scratch/err")"
    expect_equal "tallyview $args: then the usage" "usage: tallyview FILE..." "$(sed -n 2p "$scratch/err")"
    expect_equal "tallyview $args: nothing written" "" "$(cat "$scratch/out")"
done

finish
