#!/usr/bin/env bash
# Faults that strike while a run is under way: host files changed during the
# scan, signals and Escape during the scan and during the writing. strace
# slows the catalogue's reads or the bulletin's writes so that the fault
# lands where it should. Quiet mode, stdout in a pipe.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"

"$bin/make_board" "$here/fault.board" "$scratch/pristine" || { echo "make_board failed"; exit 1; }

# LeakSanitizer cannot run under ptrace; the sanitizer build would fail at its exit.
trace="env ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null"
# Each read of the catalogue waits a second before it is made.
slow_scan="$trace -P $scratch/row/ALLFILES.DAT -e trace=read -e inject=read:delay_enter=1000000"
# Each write waits 0.3 s: the version line, then every line of both bulletins.
slow_writing="$trace -e trace=write -e inject=write:delay_enter=300000"

board="$scratch/row"
fresh_board() {
    rm -rf "$board"
    cp -a "$scratch/pristine" "$board"
    printf 'old colour bulletin\r\n' >"$board/BULL/HARBOUR.SCR"
    printf 'old plain bulletin\r\n' >"$board/BULL/HARBOUR.BBS"
}

old_bulletins_intact() {
    local row=$1
    expect_equal "$row: old .SCR" $'old colour bulletin\r' "$(cat "$board/BULL/HARBOUR.SCR")"
    expect_equal "$row: old .BBS" $'old plain bulletin\r' "$(cat "$board/BULL/HARBOUR.BBS")"
    expect_equal "$row: nothing left behind" "HARBOUR.BBS HARBOUR.SCR" "$(cd "$board/BULL" && echo *)"
}

# Starts TallyMan under `slow` in the background; its pid is in $scratch/pid.
start() {
    local slow=$1
    shift
    rm -f "$scratch/out"
    # An explicit stdin: a background job would otherwise read /dev/null.
    (cd "$board" && exec sh -c "echo \$\$ >'$scratch/pid'; exec $slow '$tallyman' HARBOUR -q" "$@") \
        <&0 >"$scratch/out" 2>&1 &
    runner=$!
    while [ ! -s "$scratch/pid" ]; do sleep 0.05; done
    wait_for_line "^TallyMan version" "$scratch/out" || fail "the run did not start"
}
tallyman_pid() { pgrep -x -P "$(cat "$scratch/pid")" tallyman; }
finish_run() {
    wait "$runner"
    rc=$?
    out=$(cat "$scratch/out")
    rm -f "$scratch/pid"
}

# FILEAREA.DAT removed during the scan, after its presence test.
fresh_board
start "$slow_scan" </dev/null
sleep 1.5
rm "$board/FILEAREA.DAT"
finish_run
expect_status "FILEAREA.DAT removed" 3 "$rc"
expect_equal "FILEAREA.DAT removed: report" "ERROR! - FILEAREA.DAT is NOT in current directory" "$(tail -1 <<<"$out")"
old_bulletins_intact "FILEAREA.DAT removed"

# FILEAREA.DAT cut short during the scan: the areas lose their names.
fresh_board
start "$slow_scan" </dev/null
sleep 1.5
: >"$board/FILEAREA.DAT"
finish_run
expect_status "FILEAREA.DAT truncated" 0 "$rc"
expect_true "FILEAREA.DAT truncated: blank names" grep -qE "  3 {34}1\.500" "$board/BULL/HARBOUR.BBS"

# The catalogue rewritten and appended to while it is read: the entry count
# is taken once, and each entry is read as it is found. The last entry (in
# the second block) is made uncounted before that block is read.
fresh_board
cp "$board/ALLFILES.DAT" "$scratch/catalogue"
start "$slow_scan" </dev/null
sleep 1.5
printf '\x00' | dd of="$board/ALLFILES.DAT" bs=1 seek=$((297 * 1512 + 292)) conv=notrunc status=none
tail -c $((297 * 100)) "$scratch/catalogue" >>"$board/ALLFILES.DAT"
finish_run
expect_status "catalogue changed during the scan" 0 "$rc"
expect_true "catalogue changed: 1511 files counted" grep -qE "GRAND TOTAL {21}1.511" "$board/BULL/HARBOUR.BBS"

# Signals and Escape during the scan and during the writing.
for stage in scan writing; do
    slow=$slow_scan
    [ "$stage" = writing ] && slow=$slow_writing
    for signal in INT TERM HUP; do
        fresh_board
        start "$slow" </dev/null
        sleep 2
        kill -"$signal" "$(tallyman_pid)"
        finish_run
        expect_status "SIG$signal during the $stage" $((128 + $(kill -l "$signal"))) "$rc"
        expect_equal "SIG$signal during the $stage: quiet abort" "Execution halted..." "$(tail -1 <<<"$out")"
        old_bulletins_intact "SIG$signal during the $stage"
    done
    fresh_board
    start "$slow" < <(sleep 2; printf '\033'; sleep 20)
    finish_run
    expect_status "Escape during the $stage" 1 "$rc"
    expect_equal "Escape during the $stage: quiet abort" "$(printf '%s\nExecution halted...' "$version")" "$out"
    old_bulletins_intact "Escape during the $stage"
done

finish
