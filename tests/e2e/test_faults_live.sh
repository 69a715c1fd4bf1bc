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

# Each read of the catalogue waits a second before it is made.
slow_scan="$traced -P $scratch/row/ALLFILES.DAT -e trace=read,preadv2 -e inject=read,preadv2:delay_enter=1000000"
# Each write waits 0.3 s: the version line, then every line of both bulletins.
slow_writing=$(slow_writes 300000)

board="$scratch/row"
# As the system names it: the reports' notes give whole paths.
board_path=$(cd "$scratch" && pwd -P)/row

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
reads="$(syscall_number read)|$(syscall_number preadv2)"
writes=$(syscall_number write)
finish_run() {
    wait "$runner"
    rc=$?
    out=$(cat "$scratch/out")
    rm -f "$scratch/pid"
}

# FILEAREA.DAT removed during the scan, after its presence test.
fresh_board
start "$slow_scan" </dev/null
wait_in_call "$reads" /ALLFILES.DAT || fail "FILEAREA.DAT removed: the scan was not seen"
rm "$board/FILEAREA.DAT"
finish_run
expect_status "FILEAREA.DAT removed" 3 "$rc"
expect_equal "FILEAREA.DAT removed: report" "ERROR! - FILEAREA.DAT is NOT in current directory
($board_path/FILEAREA.DAT: No such file or directory; the current directory is $board_path)" \
    "$(tail -2 <<<"$out")"
old_bulletins_intact "FILEAREA.DAT removed"

# FILEAREA.DAT cut short during the scan: the areas lose their names.
fresh_board
start "$slow_scan" </dev/null
wait_in_call "$reads" /ALLFILES.DAT || fail "FILEAREA.DAT truncated: the scan was not seen"
: >"$board/FILEAREA.DAT"
finish_run
expect_status "FILEAREA.DAT truncated" 0 "$rc"
expect_true "FILEAREA.DAT truncated: blank names" grep -qE "  3 {34}1\.500" "$board/BULL/HARBOUR.BBS"

# The catalogue rewritten and appended to while it is read: the entry count
# is taken once, and each entry is read as it is found. The last entry (in
# the fourth read) is made uncounted while the second read waits.
fresh_board
cp "$board/ALLFILES.DAT" "$scratch/catalogue"
start "$slow_scan" </dev/null
wait_in_call "$reads" /ALLFILES.DAT 1 || fail "catalogue changed: the second read was not seen"
printf '\x00' | dd of="$board/ALLFILES.DAT" bs=1 seek=$((297 * 1512 + 292)) conv=notrunc status=none
tail -c $((297 * 100)) "$scratch/catalogue" >>"$board/ALLFILES.DAT"
finish_run
expect_status "catalogue changed during the scan" 0 "$rc"
expect_true "catalogue changed: 1511 files counted" grep -qE "GRAND TOTAL {21}1.511" "$board/BULL/HARBOUR.BBS"

# A standard descriptor closed by whoever started the run: the files the run
# opens must not take its place. The keyboard check falls inside the slowed
# scan, and the version line is written while the bulletin is open.
fresh_board
(cd "$board" && "$tallyman" HARBOUR -q </dev/null >/dev/null 2>&1)
cp "$board/BULL/HARBOUR.SCR" "$scratch/expected.scr"
cp "$board/BULL/HARBOUR.BBS" "$scratch/expected.bbs"
for closed in '<&-' '>&-' '2>&-'; do
    fresh_board
    (cd "$board" && $slow_scan sh -c "exec \"\$0\" HARBOUR -q $closed" "$tallyman" </dev/null >/dev/null 2>&1)
    rc=$?
    expect_status "run with $closed" 0 "$rc"
    expect_true "run with $closed: the same colour bulletin" cmp -s "$scratch/expected.scr" "$board/BULL/HARBOUR.SCR"
    expect_true "run with $closed: the same plain bulletin" cmp -s "$scratch/expected.bbs" "$board/BULL/HARBOUR.BBS"
done

# Signals and Escape during the scan and during the writing.
for stage in scan writing; do
    slow=$slow_scan
    held=("$reads" /ALLFILES.DAT)
    [ "$stage" = writing ] && slow=$slow_writing && held=("$writes" /BULL/)
    for signal in INT TERM HUP QUIT USR1; do
        fresh_board
        start "$slow" </dev/null
        wait_in_call "${held[@]}" || fail "SIG$signal during the $stage: the $stage was not seen"
        kill -"$signal" "$(tallyman_pid)"
        finish_run
        expect_status "SIG$signal during the $stage" $((128 + $(kill -l "$signal"))) "$rc"
        expect_equal "SIG$signal during the $stage: quiet abort" "Execution halted..." "$(tail -1 <<<"$out")"
        old_bulletins_intact "SIG$signal during the $stage"
    done
    # A quiet run leaves the terminal in its line mode: Escape, then Enter.
    fresh_board
    start "$here/tty_stdin.py $slow" < <(wait_in_call "${held[@]}"; printf '\033\n'; sleep 20)
    finish_run
    expect_status "Escape during the $stage" 1 "$rc"
    expect_equal "Escape during the $stage: quiet abort" "$(printf '%s\nExecution halted...' "$version")" "$out"
    old_bulletins_intact "Escape during the $stage"
done

# A signal while the run is blocked in a system call: opening a catalogue that
# is a FIFO without a writer. The run ends as the signal, not as the failed open.
fresh_board
rm "$board/ALLFILES.DAT"
mkfifo "$board/ALLFILES.DAT"
start "" </dev/null
pid=$(tallyman_pid)
for ((i = 0; i < 200; i++)); do
    grep -qE '^(2|257) ' "/proc/$pid/syscall" 2>/dev/null && break # open or openat, waiting
    sleep 0.05
done
kill -INT "$pid"
finish_run
expect_status "SIGINT while opening a FIFO" 130 "$rc"
expect_equal "SIGINT while opening a FIFO: quiet abort" "Execution halted..." "$(tail -1 <<<"$out")"
old_bulletins_intact "SIGINT while opening a FIFO"

# The second rename fails (a quota, another owner's file in a sticky
# directory): the first is undone, and the old pair stays as it was.
fresh_board
out=$(cd "$board" && $traced -e trace=rename,renameat2 -e inject=rename,renameat2:error=EACCES:when=2 \
    "$tallyman" HARBOUR -q </dev/null 2>&1)
expect_status "second rename fails" 4 $?
expect_equal "second rename fails: report" "<< Line 1135 , error 70 on accessing BULL\HARBOUR.BBS >>
($board_path/BULL/HARBOUR.BBS: Permission denied)" "$(tail -2 <<<"$out")"
old_bulletins_intact "second rename fails"

# The second exchange fails, and so does the undo of the first (EIO): the
# new .SCR stands in the old one's place, the old one is kept under its
# temporary name, and the report says both, naming where it is.
fresh_board
out=$(cd "$board" && $traced -e trace=renameat2 -e inject=renameat2:error=EIO:when=2+ \
    "$tallyman" HARBOUR -q </dev/null 2>&1)
expect_status "second exchange and its undo fail" 4 $?
kept=$(cd "$board/BULL" && ls -A | grep '^\.HARBOUR\.SCR\.')
expect_equal "second exchange and its undo fail: both faults said" \
    "<< Line 1135 , error 57 on accessing BULL\HARBOUR.BBS >>
($board_path/BULL/HARBOUR.BBS: Input/output error; and BULL\HARBOUR.SCR could not be put back ($board_path/BULL/HARBOUR.SCR: Input/output error): the new file is in its place, the old one is $board_path/BULL/$kept)" \
    "$(tail -2 <<<"$out")"
expect_equal "second exchange and its undo fail: the old .SCR kept" $'old colour bulletin\r' \
    "$(cat "$board/BULL/$kept" 2>/dev/null)"
expect_equal "second exchange and its undo fail: the old .BBS" $'old plain bulletin\r' \
    "$(cat "$board/BULL/HARBOUR.BBS")"
expect_true "second exchange and its undo fail: the new .SCR" grep -q "FILE DATABASE OVERVIEW" \
    "$board/BULL/HARBOUR.SCR"

# Temporary files that cannot be removed at the end (EIO on the first two
# unlinks: both old bulletins, then the lock goes) are named in warnings;
# the run has done its work.
fresh_board
out=$(cd "$board" && $traced -f -e trace=unlink -e inject=unlink:error=EIO:when=1..2 \
    "$tallyman" HARBOUR -q </dev/null 2>&1)
expect_status "temporaries left" 0 $?
warned=$(for left in $(cd "$board/BULL" && ls -A | grep '^\.HARBOUR\.'); do
    echo "tallyman: warning: the temporary file $board_path/BULL/$left could not be removed (Input/output error); it may be removed by hand"
done)
expect_equal "temporaries left: each warned of" "$warned" "$(grep warning <<<"$out" | sort)"
expect_equal "temporaries left: two" 2 "$(grep -c warning <<<"$out")"

# Both new files are flushed at once, each on a thread of its own, and both
# are on the disk before the first rename; after the renames the directory
# is flushed, so that a power cut cannot bring the old pair back. Where no
# thread can be started, the two flushes come one after the other.
flush_order() {
    local row=$1 threads=$2
    shift 2
    fresh_board
    (cd "$board" && ${traced% -o /dev/null} -y -o "$scratch/trace" "$@" "$tallyman" HARBOUR -q \
        </dev/null >/dev/null 2>&1)
    expect_status "$row: the run" 0 $?
    local first_rename last_rename last_flush flushed
    first_rename=$(grep -nE 'rename(at2)?\(' "$scratch/trace" | head -1 | cut -d: -f1)
    last_rename=$(grep -nE 'rename(at2)?\(' "$scratch/trace" | tail -1 | cut -d: -f1)
    last_flush=$(grep -n 'fsync(' "$scratch/trace" | tail -1)
    flushed=$(head -n "$((${first_rename:-1} - 1))" "$scratch/trace" |
        grep -cE '(fsync\(.*|<\.\.\. fsync resumed>.*) = 0$')
    expect_equal "$row: both files flushed before the first rename" 2 "$flushed"
    expect_equal "$row: threads that flushed the two files" "$threads" \
        "$(grep -E 'fsync\([0-9]+</[^>]*/BULL/\.HARBOUR\.(SCR|BBS)\.' "$scratch/trace" | cut -d' ' -f1 | sort -u | wc -l)"
    expect_true "$row: the directory is flushed after the renames" test "${last_flush%%:*}" -gt "${last_rename:-0}"
    expect_true "$row: the last flush is of the bulletin directory" grep -q '</[^>]*/BULL>) = 0' <<<"$last_flush"
    new_pair_in_place "$row"
}

# The point of no return is the first rename. A signal while the new files
# are flushed (the first flush, the .SCR's, held by strace) ends the run as
# it does elsewhere, with the old pair; one while the directory is flushed,
# after both renames, ends it as that signal once the new pair is in place.
# The run is held inside the flush: /proc shows the system call it is in.
(cd "$scratch/pristine" && "$tallyman" HARBOUR -q </dev/null >/dev/null)
cp "$scratch/pristine/BULL/HARBOUR.SCR" "$scratch/new.scr"
cp "$scratch/pristine/BULL/HARBOUR.BBS" "$scratch/new.bbs"
new_pair_in_place() {
    expect_true "$1: new .SCR" cmp -s "$scratch/new.scr" "$board/BULL/HARBOUR.SCR"
    expect_true "$1: new .BBS" cmp -s "$scratch/new.bbs" "$board/BULL/HARBOUR.BBS"
    expect_equal "$1: nothing left behind" "HARBOUR.BBS HARBOUR.SCR" "$(bulletin_files "$board/BULL")"
}
flush_order "flushed at once" 2 -e trace=rename,renameat2,fsync
flush_order "no thread to be had" 1 -e trace=rename,renameat2,fsync,clone,clone3 \
    -e inject=clone,clone3:error=EAGAIN
# The run's own thread flushes the .SCR, then the directory (its second).
for screen in quiet screen; do
    for flush in 1 2; do
        for signal in QUIT TERM; do
            row="SIG$signal during flush $flush ($screen)"
            fresh_board
            rm -f "$scratch/pid"
            held="$traced -e trace=fsync -e inject=fsync:delay_enter=3000000:when=$flush"
            if [ "$screen" = quiet ]; then
                (cd "$board" && exec sh -c "echo \$\$ >'$scratch/pid'; exec $held '$tallyman' HARBOUR -q") \
                    </dev/null >"$scratch/out" 2>&1 &
            else
                (cd "$board" && TERM=xterm exec script -qfec "stty rows 25 cols 80; \
                    sh -c 'echo \$\$ >$scratch/pid; exec $held $tallyman HARBOUR'" /dev/null) \
                    </dev/null >"$scratch/out" 2>&1 &
            fi
            runner=$!
            while [ ! -s "$scratch/pid" ]; do sleep 0.05; done
            if [ "$flush" = 2 ]; then
                # After both renames: the new .BBS is in place.
                for ((i = 0; i < 200; i++)); do
                    cmp -s "$scratch/new.bbs" "$board/BULL/HARBOUR.BBS" && break
                    sleep 0.05
                done
            fi
            wait_in_call "$(syscall_number fsync)" . || fail "$row: the run was not seen in its flush"
            kill -"$signal" "$(tallyman_pid)"
            wait "$runner"
            rc=$?
            expect_status "$row" $((128 + $(kill -l "$signal"))) "$rc"
            if [ "$flush" = 1 ]; then old_bulletins_intact "$row"; else new_pair_in_place "$row"; fi
        done
    done
done

# The directory's flush fails after both renames: both are undone, and the
# report means what it says, the old pair in place.
fresh_board
out=$(cd "$board" && $traced -e trace=fsync -e inject=fsync:error=EIO:when=2 \
    "$tallyman" HARBOUR -q </dev/null 2>&1)
expect_status "the directory's flush fails" 4 $?
expect_equal "the directory's flush fails: report, the folder named" \
    "<< Line 1135 , error 57 on accessing BULL\HARBOUR.BBS >>
($board_path/BULL: Input/output error)" "$(tail -2 <<<"$out")"
old_bulletins_intact "the directory's flush fails"

# Two runs for the same bulletin at once, as at every node's logoff: the one
# that comes second waits while the first replaces its pair, for a few
# seconds at most. The pair left on disk is always one run's.
for areas in +1 +3 -2; do
    fresh_board
    (cd "$board" && "$tallyman" HARBOUR "$areas" -q </dev/null >/dev/null)
    cat "$board/BULL/HARBOUR.SCR" "$board/BULL/HARBOUR.BBS" >"$scratch/pair$areas"
    cp "$board/BULL/HARBOUR.SCR" "$scratch/scr$areas"
done
for delay in 2 7; do
    fresh_board
    (cd "$board" && exec $traced -e trace=rename,renameat2 \
        -e inject=rename,renameat2:delay_enter=${delay}000000:when=2 "$tallyman" HARBOUR +1 -q) \
        </dev/null >"$scratch/first" 2>&1 &
    first=$!
    # The first run's colour bulletin is in place: it is between its renames.
    for ((i = 0; i < 200; i++)); do
        cmp -s "$scratch/scr+1" "$board/BULL/HARBOUR.SCR" && break
        sleep 0.05
    done
    second_out=$(cd "$board" && "$tallyman" HARBOUR +3 -q </dev/null 2>&1)
    second=$?
    wait "$first"
    first_rc=$?
    expect_status "concurrent runs, the first held ${delay}s" 0 "$first_rc"
    pair=$(cat "$board/BULL/HARBOUR.SCR" "$board/BULL/HARBOUR.BBS" | md5sum)
    if [ "$delay" -lt 5 ]; then
        expect_status "concurrent runs: the second waited" 0 "$second"
        expect_equal "concurrent runs: the second run's pair" "$(md5sum <"$scratch/pair+3")" "$pair"
    else
        expect_status "concurrent runs: the second gave up" 4 "$second"
        expect_equal "concurrent runs: the second gave up: report" \
            "<< Line 1090 , error 70 on accessing BULL\.tallyman.lock >>" "$(tail -2 <<<"$second_out" | head -1)"
        expect_true "concurrent runs: the report names the holder" \
            grep -qE "^\(held by process [0-9]+ on $(hostname)\)$" <<<"$second_out"
        expect_equal "concurrent runs: the first run's pair" "$(md5sum <"$scratch/pair+1")" "$pair"
    fi
    expect_equal "concurrent runs: nothing left behind" "HARBOUR.BBS HARBOUR.SCR" "$(bulletin_files "$board/BULL")"
done

# A run killed (SIGKILL) while it holds the lock, between its renames,
# leaves the lock and its temporary files; the next run breaks the lock.
renames="$(syscall_number rename)|$(syscall_number renameat2)"
fresh_board
start "$traced -e trace=rename,renameat2 -e inject=rename,renameat2:delay_enter=30000000:when=1" </dev/null
for ((i = 0; i < 400; i++)); do
    pid=$(tallyman_pid) && [[ $(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null) =~ ^($renames)$ ]] && break
    sleep 0.05
done
expect_true "killed run: held in its first rename" test "$i" -lt 400
kill -KILL "$(tallyman_pid)"
finish_run
expect_true "killed run: its lock is left" test -e "$board/BULL/.tallyman.lock"
next_out=$(cd "$board" && "$tallyman" HARBOUR +3 -q </dev/null 2>&1)
expect_status "killed run: the next run broke its lock" 0 $?
expect_equal "killed run: the next run's pair" "$(md5sum <"$scratch/pair+3")" \
    "$(cat "$board/BULL/HARBOUR.SCR" "$board/BULL/HARBOUR.BBS" | md5sum)"
expect_equal "killed run: only its temporary files are left" "" \
    "$(bulletin_files "$board/BULL" | tr ' ' '\n' | grep -vxE 'HARBOUR\.(SCR|BBS)|\.HARBOUR\.(SCR|BBS)\.[A-Za-z0-9]{12}')"

# Three runs race for one stale lock: each first finds it, and the marker
# that lets one at a time break it is held half a second, so all three are
# in the break at once. Each run's publication (from the colour bulletin's
# rename to the plain one's, slowed) is logged; no two overlap, and the
# pair on disk is one run's.
fresh_board
sh -c 'exit 0' &
dead=$!
wait "$dead"
printf 'tallyman-lock host=%s pid=%s start=1 boot=%s\n' "$(hostname)" "$dead" \
    "$(cat /proc/sys/kernel/random/boot_id)" >"$board/BULL/.tallyman.lock"
racers=()
for areas in +1 +3 -2; do
    (cd "$board" && exec env ASAN_OPTIONS=detect_leaks=0 strace -f -ttt -T -o "$scratch/race$areas" \
        -P ./BULL/.tallyman.lock.break -P ./BULL/HARBOUR.SCR -P ./BULL/HARBOUR.BBS \
        -e trace=openat,rename,renameat2 -e inject=openat:delay_exit=500000 \
        -e inject=rename,renameat2:delay_enter=300000:when=2 "$tallyman" HARBOUR "$areas" -q) \
        </dev/null >/dev/null 2>&1 &
    racers+=($!)
done
for areas in +1 +3 -2; do
    wait "${racers[0]}"
    expect_status "three racers: $areas" 0 $?
    racers=("${racers[@]:1}")
done
expect_true "three racers: each was in the break" \
    test "$(grep -l 'tallyman.lock.break' "$scratch"/race* | wc -l)" -eq 3
expect_true "three racers: one publication at a time" python3 - "$scratch"/race* <<'PY'
import re, sys
spans = []
for path in sys.argv[1:]:
    # Each call's start and its time in the call: the slowed rename's end.
    calls = [(float(line.split()[1]), float(re.search(r'<([0-9.]+)>$', line)[1]))
             for line in open(path) if re.search(r'rename(at2)?\(.*HARBOUR\.(SCR|BBS).*<[0-9.]+>$', line)]
    spans.append((min(t for t, _ in calls), max(t + d for t, d in calls)))
spans.sort()
sys.exit(any(a[1] > b[0] for a, b in zip(spans, spans[1:])))
PY
pair=$(cat "$board/BULL/HARBOUR.SCR" "$board/BULL/HARBOUR.BBS" | md5sum)
expect_true "three racers: the pair is one run's" \
    bash -c 'for p in "$@"; do [ "$(md5sum <"$p")" = "$0" ] && exit 0; done; exit 1' "$pair" \
    "$scratch/pair+1" "$scratch/pair+3" "$scratch/pair-2"
expect_equal "three racers: nothing left behind" "HARBOUR.BBS HARBOUR.SCR" "$(bulletin_files "$board/BULL")"

finish
