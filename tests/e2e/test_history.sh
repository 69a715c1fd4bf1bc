#!/usr/bin/env bash
# The history of --history on the sample board, as a sysop meets it and
# read back with Python's sqlite3 module: the first run, a second catalogue
# a week later with both lists and the JSON, the README's queries, a full
# disk and a signal during the COMMIT (strace), eight runs at once, a
# history another run is writing, read-only files and folders, SIGKILL at
# many points, readers without write access.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
needs sqlite3 strace setpriv
py=/usr/bin/python3  # Debian's, whose sqlite3 module the checks read with
read_history() { "$py" "$here/read_history.py" "$board/h.sqlite" "$@"; }
export TZ=UTC
board="$scratch/board"
"$bin/make_board" "$examples/harbour-light.board" "$board" >/dev/null
run() { (cd "$board" && "$tallyman" "$@" </dev/null >"$scratch/out" 2>&1); }
plain_rows() { iconv -f cp437 -t utf-8 "$board/BULLETIN/$1.BBS" | sed -n '7,$p' | sed '$d' | tr -s ' ' | tr -d '║\r'; }

# The first run makes the history: TallyMan's marks, WAL, mode 0640 less
# the umask, the run's totals as the bulletin shows them, every counted entry.
(umask 022 && run HARBOUR -q --history=h.sqlite)
expect_status "first run" 0 $?
expect_equal "the log files kept for readers, nothing else beside it" "h.sqlite h.sqlite-shm h.sqlite-wal" \
    "$(cd "$board" && ls -A | grep '^\.\?h\.sqlite' | xargs)"
expect_equal "the marks" "1414359155 4 wal" "$(read_history marks)"
expect_equal "the mode, the log files' too" "640 640 640" \
    "$(stat -c %a "$board/h.sqlite" "$board/h.sqlite-wal" "$board/h.sqlite-shm" | xargs)"
first=$(read_history runs)
expect_equal "the first run's record" \
    "Harbour Light BBS|$board/FILES/ALLFILES.DAT|313|311|604326|29676" "${first#*|}"
# Areas 1 to 12 and area 0, which only the GRAND TOTAL counts.
expect_equal "every counted entry, no change yet, every area with one, one snapshot" "311 0 13 1" \
    "$(read_history counts)"

# A week later: HOWTO.TXT gone, two files downloaded more, three uploads
# (one name twice in one area) at the end of the catalogue.
sqlite3 "$board/h.sqlite" "UPDATE runs SET time = time - 8 * 86400"
baseline=$(read_history runs | cut -d'|' -f1)
{
    sed -e '/HOWTO.TXT/d' -e 's/ 128 45 PKZ204G.EXE/ 128 60 PKZ204G.EXE/' \
        -e 's/ 880 154 COMMNDR.ZIP/ 880 200 COMMNDR.ZIP/' "$examples/harbour-light.board"
    printf 'entry 12 500 7 NEWGAME.ZIP\nentry 12 20 3 NEWGAME.ZIP\nentry 9 4 12 HOTDOC.TXT\n'
} >"$scratch/later.board"
"$bin/make_board" "$scratch/later.board" "$board" >/dev/null
since="Since $(date -u -d "@$baseline" '+%Y-%m-%d %H:%M')"
run NEW --top=new --history=h.sqlite -q --json=new.json
expect_status "the new files" 0 $?
expect_equal "the new files' line 6" " $since " "$(iconv -f cp437 -t utf-8 "$board/BULLETIN/NEW.BBS" | sed -n 6p | tr -s ' ' | tr -d '║\r')"
today=$(date -u '+%Y-%m-%d')
expect_equal "the new files, arrived today, in catalogue order" \
    " 1 NEWGAME.ZIP 12 Sysop Uploads (new) $today 500 7 
 2 NEWGAME.ZIP 12 Sysop Uploads (new) $today 20 3 
 3 HOTDOC.TXT 9 Text Files and E-Zin $today 4 12 " "$(plain_rows NEW)"
expect_equal "the new files' JSON: each arrived with this run" "ok" "$("$py" - "$board/new.json" <<'PY'
import json, sys
figures = json.load(open(sys.argv[1]))
assert [f["first_seen"] for f in figures["top"]["files"]] == [figures["generated"]] * 3, figures["top"]
print("ok")
PY
)"
run HOT --top=gained --since=7 --history=h.sqlite -q --json=hot.json
expect_status "the hot files" 0 $?
expect_equal "the hot files, the highest gain first" \
    " 1 COMMNDR.ZIP 3 Games 200 46 
 2 PKZ204G.EXE 1 Utilities 60 15 
 3 HOTDOC.TXT 9 Text Files and E-Zines 12 12 
 4 NEWGAME.ZIP 12 Sysop Uploads (new) 7 7 
 5 NEWGAME.ZIP 12 Sysop Uploads (new) 3 3 " "$(plain_rows HOT)"
expect_equal "the JSON's since figures add up" "ok" "$("$py" - "$board/hot.json" "$baseline" <<'PY'
import datetime, json, sys
figures = json.load(open(sys.argv[1]))
since = figures["since"]
baseline = datetime.datetime.fromtimestamp(int(sys.argv[2]), datetime.timezone.utc)
assert since == {"baseline": baseline.strftime("%Y-%m-%dT%H:%M:%SZ"), "days": 7,
                 "new_files": 3, "downloads_gained": 46 + 15 + 12 + 7 + 3}, since
for key in ("new_files", "downloads_gained"):
    parts = sum(area[key] for area in figures["areas"]) + figures["outside_rows"][key]
    assert parts == since[key], (key, parts)
assert [f["gained"] for f in figures["top"]["files"]] == [46, 15, 12, 7, 3]
print("ok")
PY
)"
expect_equal "three runs recorded, the changes only" "314 3 39 1" "$(read_history counts)"
expect_equal "the log kept, and emptied, after each run" 0 "$(stat -c %s "$board/h.sqlite-wal")"

# The README's two queries.
second=$(read_history runs | sed -n 2p | cut -d'|' -f1)
expect_equal "the downloads of one file over time" \
    "$(date -u -d "@$baseline" '+%Y-%m-%d %H:%M:%S')|45 $(date -u -d "@$second" '+%Y-%m-%d %H:%M:%S')|60" \
    "$(sqlite3 "$board/h.sqlite" "SELECT datetime(r.time, 'unixepoch'), s.downloads FROM entry_states s JOIN runs r USING (run) JOIN entries e USING (entry) WHERE e.name_text = 'PKZ204G.EXE' AND e.area = 1 ORDER BY r.run" | xargs)"
expect_equal "the runs and their totals" "3" \
    "$(sqlite3 "$board/h.sqlite" "SELECT run, datetime(time, 'unixepoch'), files, kbytes, downloads FROM runs ORDER BY run" | wc -l)"

# A full disk as the COMMIT writes its journal: the old pair, the history
# as it was, exit 4. A signal during the COMMIT's flush: the new pair, the
# run recorded, 128 + 15.
printf 'entry 1 10 1 LATEST.ZIP\n' >>"$scratch/later.board"
"$bin/make_board" "$scratch/later.board" "$board" >/dev/null
cp "$board/BULLETIN/HOT.BBS" "$scratch/old.bbs"
cp "$board/h.sqlite" "$scratch/old.sqlite"
(cd "$board" && $traced -P "$board/h.sqlite-wal" -e trace=pwrite64 -e inject=pwrite64:error=ENOSPC \
    "$tallyman" HOT --top=gained --history=h.sqlite -q </dev/null >"$scratch/out" 2>&1)
expect_status "a full disk during the COMMIT" 4 $?
expect_true "a full disk: reported" grep -q "error 61 on accessing h.sqlite" "$scratch/out"
expect_true "a full disk: the old pair" cmp -s "$scratch/old.bbs" "$board/BULLETIN/HOT.BBS"
expect_true "a full disk: the history as it was" cmp -s "$scratch/old.sqlite" "$board/h.sqlite"
expect_equal "a full disk: nothing left behind" "HARBOUR.BBS HARBOUR.SCR HOT.BBS HOT.SCR MEMBERS NEW.BBS NEW.SCR" \
    "$(bulletin_files "$board/BULLETIN")"
rm -f "$scratch/pid"
(cd "$board" && exec sh -c "echo \$\$ >'$scratch/pid'; exec $traced -P '$board/h.sqlite-wal' \
    -e trace=fdatasync -e inject=fdatasync:delay_enter=3000000:when=1 \
    '$tallyman' HOT --top=gained --history=h.sqlite -q") </dev/null >"$scratch/out" 2>&1 &
runner=$!
wait_in_call "$(syscall_number fdatasync)" 'h\.sqlite-wal$' || fail "the run was not seen in its COMMIT"
kill -TERM "$(tallyman_pid)"
wait "$runner"
expect_status "a signal during the COMMIT" 143 $?
expect_true "a signal during the COMMIT: the new pair" bash -c "! cmp -s '$scratch/old.bbs' '$board/BULLETIN/HOT.BBS'"
expect_equal "a signal during the COMMIT: recorded" 4 "$(read_history runs | wc -l)"

# Eight runs at once, in two bulletin directories: each records its run.
for i in 1 2 3 4 5 6 7 8; do
    (cd "$board" && "$tallyman" "EIGHT$i" "-c:$((i % 2))" -q --history=h.sqlite </dev/null \
        >"$scratch/eight$i" 2>&1; echo $? >"$scratch/eight$i.rc") &
done
wait
expect_equal "eight at once: every one ended well" "0 0 0 0 0 0 0 0" "$(cat "$scratch"/eight?.rc | xargs)"
expect_equal "eight at once: none lost" 12 "$(read_history runs | wc -l)"

# A history that another program is writing is waited for, ten seconds.
rm -f "$scratch/held"
mkfifo "$scratch/release"
"$py" "$here/read_history.py" "$board/h.sqlite" hold <"$scratch/release" >"$scratch/held" &
holder=$!
exec 7>"$scratch/release"
wait_for_line held "$scratch/held" || fail "the write lock was not taken"
started=$(date +%s)
run HOT --top=gained --history=h.sqlite -q
expect_status "a history being written" 4 $?
expect_true "a history being written: waited for" test $(($(date +%s) - started)) -ge 10
expect_true "a history being written: reported" grep -q "error 70 on accessing h.sqlite" "$scratch/out"
expect_true "a history being written: by another program" grep -q "held by another program" "$scratch/out"
exec 7>&-
wait "$holder"
expect_equal "a history being written: nothing recorded" 12 "$(read_history runs | wc -l)"

# A run held in its COMMIT for twelve seconds: the next run waits its ten
# for the turn, and says that another run is recording itself.
rm -f "$scratch/pid"
(cd "$board" && exec sh -c "echo \$\$ >'$scratch/pid'; exec $traced -P '$board/h.sqlite-wal' \
    -e trace=fdatasync -e inject=fdatasync:delay_enter=12000000:when=1 \
    '$tallyman' HOT --top=gained --history=h.sqlite -q") </dev/null >"$scratch/slow" 2>&1 &
slow=$!
wait_in_call "$(syscall_number fdatasync)" 'h\.sqlite-wal$' || fail "the slow run was not seen in its COMMIT"
run HOT2 -c:1 --top=gained --history=h.sqlite -q
expect_status "a run in its turn" 4 $?
expect_true "a run in its turn: reported" grep -q "another run is recording itself in it" "$scratch/out"
wait "$slow"
expect_status "the run in its turn" 0 $?
expect_equal "the run in its turn: recorded" 13 "$(read_history runs | wc -l)"

# A read-only file, and a file in a read-only folder, as another user.
chmod -R a+rX "$board"
mkdir -m 777 "$board/ro"
cp "$board/h.sqlite" "$board/ro/h.sqlite"
chmod 444 "$board/ro/h.sqlite"
as_nobody() { (cd "$board" && setpriv --reuid=nobody --regid=nogroup --clear-groups "$tallyman" "$@" \
    </dev/null >"$scratch/out" 2>&1); }
as_nobody X -q --history=ro/h.sqlite
expect_status "a read-only file" 4 $?
expect_true "a read-only file: reported" grep -q "ro/h.sqlite: the file is read-only" "$scratch/out"
chmod 666 "$board/ro/h.sqlite"
chmod 555 "$board/ro"
as_nobody X -q --history=ro/h.sqlite
expect_status "a read-only folder" 4 $?
expect_true "a read-only folder: reported" grep -q "ro/h.sqlite: its folder is read-only" "$scratch/out"
expect_true "read-only: unchanged" cmp -s "$board/h.sqlite" "$board/ro/h.sqlite"

# SIGKILL at the k-th call of each of the system calls that write, flush,
# rename, remove or lock, on an existing history and on a new one: the
# history passes integrity_check, keeps every earlier run, and the next run
# records itself.
# The board is put back in the same folder before each try: a history is
# of the board in its folder.
rm -rf "$scratch/killed"
mkdir "$scratch/killed"
killed="$scratch/killed/board"
"$bin/make_board" "$examples/harbour-light.board" "$killed" >/dev/null
(cd "$killed" && "$tallyman" HARBOUR -q --history=h.sqlite </dev/null >/dev/null 2>&1)
cp -a "$killed" "$scratch/killed/pristine"
kill_faults=""
kills=0
for call in openat pwrite64 write fdatasync fsync renameat2 unlink fcntl; do
    for k in $(seq 1 12); do
        for history in existing new; do
            rm -rf "$killed"
            cp -a "$scratch/killed/pristine" "$killed"
            [ "$history" = new ] && rm -f "$killed"/h.sqlite*
            before=0
            [ -e "$killed/h.sqlite" ] && before=$(sqlite3 -readonly "$killed/h.sqlite" "SELECT count(*) FROM runs")
            (cd "$killed" && $traced -f -e trace="$call" -e inject="$call":signal=KILL:when="$k" \
                "$tallyman" HARBOUR -q --history=h.sqlite </dev/null >/dev/null 2>&1)
            [ $? = 0 ] && continue
            kills=$((kills + 1))
            at="$call #$k, $history history"
            if [ -e "$killed/h.sqlite" ]; then
                check=$(sqlite3 -readonly "$killed/h.sqlite" "PRAGMA integrity_check" 2>&1)
                [ "$check" = ok ] || kill_faults+="$at: $check; "
                runs=$(sqlite3 -readonly "$killed/h.sqlite" "SELECT count(*) FROM runs" 2>&1)
                [ "$runs" -ge "$before" ] 2>/dev/null || kill_faults+="$at: $before runs, then $runs; "
            fi
            # A lock without its holder's record is a run that is starting
            # for 30 seconds (docs/reliability.md); the next run comes later.
            [ -e "$killed/BULLETIN/.tallyman.lock" ] && touch -d '-1 minute' "$killed/BULLETIN/.tallyman.lock"
            (cd "$killed" && "$tallyman" HARBOUR -q --history=h.sqlite </dev/null >/dev/null 2>&1) ||
                kill_faults+="$at: the next run failed; "
            runs=$(sqlite3 -readonly "$killed/h.sqlite" "SELECT count(*) FROM runs" 2>&1)
            [ "$runs" -gt "$before" ] 2>/dev/null || kill_faults+="$at: the next run not recorded; "
        done
    done
done
expect_equal "SIGKILL anywhere: the history whole, the next run recorded" "" "$kill_faults"
expect_true "SIGKILL anywhere: a hundred points and more" test "$kills" -ge 100

# Eight runs at once on a new history, fifty times over, every other time
# in an empty file made for it (mode 0604): each one waits its turn and
# records its run, the made file's mode is kept, and no temporary is left.
lost=""
for try in $(seq 1 50); do
    rm -f "$board"/new.sqlite*
    made=$((try % 2))
    [ "$made" = 1 ] && install -m 0604 /dev/null "$board/new.sqlite"
    for i in 1 2 3 4 5 6 7 8; do
        (cd "$board" && "$tallyman" "NEW$i" "-c:$((i % 2))" -q --history=new.sqlite </dev/null \
            >"$scratch/new$i" 2>&1; echo $? >"$scratch/new$i.rc") &
    done
    wait
    statuses=$(cat "$scratch"/new?.rc | xargs)
    runs=$(sqlite3 "$board/new.sqlite" "SELECT count(*) FROM runs" 2>&1)
    mode=$(stat -c %a "$board/new.sqlite")
    [ "$made" = 1 ] || mode=604
    [ "$statuses $runs $mode" = "0 0 0 0 0 0 0 0 8 604" ] || lost+="try $try: $statuses, $runs runs, mode $mode; "
done
expect_equal "eight at once on a new history, fifty times: every run recorded" "" "$lost"
expect_equal "eight at once on a new history: no temporary left" "" \
    "$(cd "$board" && ls -A | grep '^\.new\.sqlite' | xargs)"

# A reader who may not write the history's folder (a web server's user)
# opens it read-only once the history, its log and its index are readable:
# the file made beforehand with the mode the reader needs, which the run keeps
# and the log files take.
mkdir -m 755 "$scratch/web"
install -m 0644 /dev/null "$scratch/web/h.sqlite"
(cd "$board" && "$tallyman" HARBOUR -q --history="$scratch/web/h.sqlite" </dev/null >/dev/null 2>&1)
expect_status "a history for readers" 0 $?
expect_equal "a history for readers: all three readable" "644 644 644" \
    "$(stat -c %a "$scratch/web/h.sqlite" "$scratch/web/h.sqlite-wal" "$scratch/web/h.sqlite-shm" | xargs)"
as_reader() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@" 2>&1; }
expect_equal "a reader with sqlite3 -readonly" 1 \
    "$(as_reader sqlite3 -readonly "$scratch/web/h.sqlite" "SELECT count(*) FROM runs")"
expect_equal "a reader with Python's sqlite3, mode=ro" 1 \
    "$(as_reader "$py" -c 'import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
print(db.execute("SELECT count(*) FROM runs").fetchone()[0])' "$scratch/web/h.sqlite")"
(cd "$board" && "$tallyman" HARBOUR -q --history="$scratch/web/h.sqlite" </dev/null >/dev/null 2>&1)
expect_equal "a reader sees the next run" 2 \
    "$(as_reader sqlite3 -readonly "$scratch/web/h.sqlite" "SELECT count(*) FROM runs")"

finish
