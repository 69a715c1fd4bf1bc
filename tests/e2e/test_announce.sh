#!/usr/bin/env bash
# New files announced with the real binary and taken by a real tosser:
# crashmail tosses the packet into a *.MSG area, which then holds the
# message byte for byte; the same packet again is a dupe; a run with
# nothing new writes nothing; 300 new files arrive in parts; a full disk
# in the history's COMMIT leaves no packet; a run killed after the packet
# is in place writes it again with the same MSGID.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
needs crashmail sqlite3 strace python3

# A tosser of its own: the board's address its AKA and the node it takes
# packets from, NEWFILES exported to it; a message it refuses goes to BAD.
tosser="$scratch/ftn"
mkdir -p "$tosser"/{in,out,tmp,newfiles,bad}
cat >"$tosser/prefs" <<PREFS
SYSOP "Sysop"
LOGFILE "$tosser/log"
LOGLEVEL 3
DUPEFILE "$tosser/dupes" 200
DUPEMODE BAD
INBOUND "$tosser/in"
OUTBOUND "$tosser/out"
TEMPDIR "$tosser/tmp"
CREATEPKTDIR "$tosser/tmp"
PACKETDIR "$tosser/out"
STATSFILE "$tosser/stats"
AKA 2:250/10
NODE 2:250/10 "" ""
AREA "BAD" 2:250/10 MSG "$tosser/bad"
AREA "NEWFILES" 2:250/10 MSG "$tosser/newfiles"
EXPORT 2:250/10
PREFS
toss() { crashmail TOSS SETTINGS "$tosser/prefs" >/dev/null 2>&1; }
messages() { python3 "$here/read_msg.py" "$tosser/$1" | grep -c '^--$'; }
announce=(--history=h.sqlite --announce="$tosser/in" --announce-address=2:250/10 -q)

# The worked example, its history's first run eight days back, then a week later.
board="$scratch/board"
"$bin/make_board" "$data/worked-example.board" "$board" >/dev/null || fail "make_board"
(cd "$board" && "$tallyman" NEW "${announce[@]}" </dev/null >/dev/null) || fail "the first run"
expect_equal "a history's first run announces nothing" "" "$(ls "$tosser/in")"
sqlite3 "$board/h.sqlite" "UPDATE runs SET time = time - 8 * 86400"
{ cat "$data/worked-example-later.board"; printf 'entry 3 4096 10 M\x81SIK.ZIP\n'; } >"$scratch/later.board"
"$bin/make_board" "$scratch/later.board" "$board" >/dev/null || fail "make_board"
(cd "$board" && "$tallyman" NEW "${announce[@]}" </dev/null >/dev/null)
expect_status "the run that announces" 0 $?
packet=$(ls "$tosser/in")
expect_true "one packet of 8 hex digits and .pkt" grep -qxE '[0-9a-f]{8}\.pkt' <<<"$packet"
cp "$tosser/in/$packet" "$scratch/saved.pkt"
toss
python3 "$here/read_msg.py" "$tosser/newfiles" >"$scratch/tossed"
expect_equal "the area holds the message" 1 "$(messages newfiles)"
expect_equal "its from, to and subject" "b'TallyMan' b'All' b'New files at Harbour Light BBS'" \
    "$(sed -n 1p "$scratch/tossed")"
serial=$(sqlite3 "$board/h.sqlite" "SELECT serial FROM announcements")
expect_equal "its kludges" "b'\\x01MSGID: 2:250/10 $serial' b'\\x01CHRS: CP437 2' b'\\x01TZUTC: 0000' b'\\x01PID: TallyMan 3.20'" \
    "$(sed -n 2,5p "$scratch/tossed" | xargs -d '\n')"
expect_true "the CP437 name arrives as its bytes" grep -qF "b'  M\\x81SIK.ZIP" "$scratch/tossed"
expect_true "its origin" grep -qF "b' * Origin: Harbour Light BBS (2:250/10)'" "$scratch/tossed"
expect_equal "no SEEN-BY of the board's own" "" "$(grep -F 'SEEN-BY' "$scratch/tossed")"

cp "$scratch/saved.pkt" "$tosser/in/$packet"
toss
expect_equal "the same packet again: a dupe, the area as it was" 1 "$(messages newfiles)"
expect_equal "the dupe in BAD" 1 "$(messages bad)"
(cd "$board" && "$tallyman" NEW "${announce[@]}" </dev/null >/dev/null)
expect_equal "a run with nothing new writes no packet" "" "$(ls "$tosser/in")"

# 300 new files: parts, each of which arrives.
{ cat "$scratch/later.board"; echo "generate 300 5"; } >"$scratch/more.board"
"$bin/make_board" "$scratch/more.board" "$board" >/dev/null || fail "make_board"
(cd "$board" && "$tallyman" NEW "${announce[@]}" </dev/null >/dev/null)
parts=$(sqlite3 "$board/h.sqlite" "SELECT parts FROM announcements ORDER BY run DESC LIMIT 1")
expect_true "300 new files: more than one part" test "$parts" -gt 1
toss
expect_equal "300 new files: every part arrives" $((1 + parts)) "$(messages newfiles)"

# A full disk as the history's COMMIT writes: the old pair and no packet.
printf 'entry 1 10 1 LATEST.ZIP\n' >>"$scratch/more.board"
"$bin/make_board" "$scratch/more.board" "$board" >/dev/null
cp "$board/h.sqlite" "$scratch/old.sqlite"
(cd "$board" && $traced -P "$board/h.sqlite-wal" -e trace=pwrite64 -e inject=pwrite64:error=ENOSPC \
    "$tallyman" NEW "${announce[@]}" </dev/null >"$scratch/out" 2>&1)
expect_status "a full disk during the COMMIT" 4 $?
expect_equal "a full disk: no packet" "" "$(ls -A "$tosser/in")"
expect_true "a full disk: the history as it was" cmp -s "$scratch/old.sqlite" "$board/h.sqlite"

# Killed as the COMMIT flushes, after the packet is in place: the next run
# writes it again, with the same MSGID, which the tosser drops.
(cd "$board" && $traced -P "$board/h.sqlite-wal" -e trace=fdatasync -e inject=fdatasync:signal=KILL:when=1 \
    "$tallyman" NEW "${announce[@]}" </dev/null >/dev/null 2>&1)
expect_equal "killed in the COMMIT: the packet in place" 1 "$(ls "$tosser/in" | grep -c '\.pkt$')"
expect_true "killed in the COMMIT: the history as it was" cmp -s "$scratch/old.sqlite" "$board/h.sqlite"
touch -d '-1 minute' "$board/BULLETIN/.tallyman.lock" 2>/dev/null
(cd "$board" && "$tallyman" NEW "${announce[@]}" </dev/null >/dev/null)
expect_equal "the next run: a second packet" 2 "$(ls "$tosser/in" | grep -c '\.pkt$')"
before=$(messages newfiles)
toss
expect_equal "the two packets: one message" $((before + 1)) "$(messages newfiles)"

# What is refused before anything is written.
for case in "--announce-address=1:2/|is given '1:2/', which is not an FTN address" \
    "--announce-address=0:0/0|is given '0:0/0', which is not an FTN address" \
    "--announce-tag=NEW FILES|which is not an area's tag" \
    "--announce-tag=$(printf 'T%.0s' $(seq 61))|which is not an area's tag"; do
    option=${case%%|*}
    (cd "$board" && "$tallyman" NEW "${announce[@]}" "$option" </dev/null >/dev/null 2>"$scratch/err")
    expect_status "$option" 2 $?
    expect_true "$option: said" grep -qF "${case#*|}" "$scratch/err"
done
(cd "$board" && "$tallyman" NEW -q --announce="$tosser/in" --announce-address=2:250/10 </dev/null >/dev/null 2>"$scratch/err")
expect_status "--announce without --history" 2 $?
expect_true "--announce without --history: said" grep -qF "option '--announce' needs --history=FILE" "$scratch/err"
printf 'entry 1 10 1 NEWER.ZIP\n' >>"$scratch/more.board"
"$bin/make_board" "$scratch/more.board" "$board" >/dev/null
cp "$board/BULL/NEW.BBS" "$scratch/old.bbs"
cp "$board/h.sqlite" "$scratch/old.sqlite"
for folder in missing old.bbs; do
    (cd "$board" && "$tallyman" NEW -q --history=h.sqlite --announce="$scratch/$folder" \
        --announce-address=2:250/10 </dev/null >"$scratch/out" 2>&1)
    expect_status "--announce of $folder, no folder" 4 $?
    expect_true "$folder: the report" grep -q "Line 1260 , error" "$scratch/out"
    expect_true "$folder: the old pair" cmp -s "$scratch/old.bbs" "$board/BULL/NEW.BBS"
    expect_true "$folder: the history as it was" cmp -s "$scratch/old.sqlite" "$board/h.sqlite"
done

finish
