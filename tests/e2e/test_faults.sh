#!/usr/bin/env bash
# The fault table, against the real binary in quiet mode with stdout in a
# pipe. For every row: the exit status, the last lines printed (a report
# and its note, with the path tried and the system's reason), the host
# files byte for byte unchanged, the old bulletins intact (or the new ones
# complete), and no file left behind in the bulletin directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"

"$bin/make_board" "$here/fault.board" "$scratch/pristine" || { echo "make_board failed"; exit 1; }
(cd "$scratch/pristine" && "$tallyman" HARBOUR -q >/dev/null) || { echo "pristine run failed"; exit 1; }
mv "$scratch/pristine/BULL/HARBOUR.SCR" "$scratch/new.scr"
mv "$scratch/pristine/BULL/HARBOUR.BBS" "$scratch/new.bbs"
hostfiles="MAKEWILD.DAT CONFDESC.DAT FILEAREA.DAT ALLFILES.DAT"
# Unprivileged runs for the rows that need permissions to bite. What such a
# run starts comes from the scratch folder, which that user may read: the
# checkout may be private (a clone under /root, or in a folder of mode 0700).
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
mkdir "$scratch/bin"
cp "$tallyman" "$here/hold_locks.py" "$scratch/bin/"
chmod 755 "$scratch/bin" "$scratch/bin/"*
tallyman=$scratch/bin/tallyman
hold_locks=$scratch/bin/hold_locks.py

# A fresh board with last run's bulletins in BULL/, open to every user; the
# row's setup runs in it.
board="$scratch/row"
fresh_row() {
    fresh_board
    chmod -R a+rwX "$board"
    rm -rf "$scratch/before"
    cp -a "$board" "$scratch/before"
}

# The host files as they are after the row's setup, to compare after the run.
snapshot_host_files() {
    local name
    rm -rf "$scratch/host"
    mkdir "$scratch/host"
    for name in $hostfiles; do
        [ -f "$board/$name" ] && [ -r "$board/$name" ] && cp -p "$board/$name" "$scratch/host/$name"
    done
}

check_host_files() {
    local row=$1 name
    for name in $hostfiles; do
        if [ -f "$scratch/host/$name" ]; then
            chmod u+r "$board/$name" 2>/dev/null
            cmp -s "$scratch/host/$name" "$board/$name" || fail "$row: $name changed"
        fi
    done
}

# bulletins: old (last run's intact), none (no bulletin directory made), new
# (this run's complete), written (replaced
# by this run's, of other content), here (complete, in the current directory, the
# old ones intact)
check_bulletins() {
    local row=$1 expect=$2 dir="$board/BULL"
    local extension
    case "$expect" in
    old | here)
        for extension in SCR BBS; do
            [ -d "$dir/HARBOUR.$extension" ] && continue # the row put a directory there
            cmp -s "$dir/HARBOUR.$extension" "$scratch/before/BULL/HARBOUR.$extension" ||
                fail "$row: old .$extension lost"
        done
        ;;
    new)
        cmp -s "$dir/HARBOUR.SCR" "$scratch/new.scr" || fail "$row: new .SCR not complete"
        cmp -s "$dir/HARBOUR.BBS" "$scratch/new.bbs" || fail "$row: new .BBS not complete"
        ;;
    none)
        [ ! -e "$dir" ] || fail "$row: the bulletin directory was created"
        ;;
    written)
        for extension in SCR BBS; do
            tail -c 81 "$dir/HARBOUR.$extension" | grep -q $'\xbc\r$' || fail "$row: .$extension not complete"
        done
        ;;
    esac
    if [ "$expect" = here ]; then
        cmp -s "$board/HARBOUR.BBS" "$scratch/new.bbs" || fail "$row: .BBS in the current directory"
    fi
    [ -d "$dir" ] || return
    local left
    left=$(cd "$dir" && ls -A | grep -vxE 'HARBOUR\.(SCR|BBS)' | tr '\n' ' ')
    expect_equal "$row: nothing left behind in BULL/" "" "$left"
}

# row NAME STATUS LAST-LINES BULLETINS SETUP [RUNNER...]
row() {
    local name=$1 status=$2 line=$3 bulletins=$4 setup=$5
    shift 5
    fresh_row
    (cd "$board" && eval "$setup")
    snapshot_host_files
    local out rc
    out=$(cd "$board" && "$@" "$tallyman" HARBOUR -q </dev/null 2>&1)
    rc=$?
    expect_status "$name" "$status" "$rc"
    expect_equal "$name: last lines" "$line" "$(tail -n "$(wc -l <<<"$line")" <<<"$out")"
    check_host_files "$name"
    check_bulletins "$name" "$bulletins"
}

# The board's folder as the system names it: the notes give whole paths.
board_path=$(cd "$scratch" && pwd -P)/row
# missing FILE [REASON]
missing() {
    printf '%s\n(%s: %s; the current directory is %s)' "ERROR! - $1 is NOT in current directory" \
        "$board_path/$1" "${2:-No such file or directory}" "$board_path"
}
# access LINE ERROR NAME PATH REASON, the path below the board's folder
access() { printf '%s\n(%s: %s)' "<< Line $1 , error $2 on accessing $3 >>" "$board_path/$4" "$5"; }
# access_only LINE ERROR NAME: a report with a note of its own
access_only() { echo "<< Line $1 , error $2 on accessing $3 >>"; }

row "all present" 0 "$version" new ":"
for name in MAKEWILD.DAT CONFDESC.DAT FILEAREA.DAT; do
    row "$name missing" 3 "$(missing $name)" old "rm $name"
    row "$name a directory" 3 "$(missing $name 'Is a directory')" old "rm $name && mkdir $name"
done
row "ALLFILES.DAT missing" 4 "$(access 1020 53 ALLFILES.DAT ALLFILES.DAT 'No such file or directory')" old \
    "rm ALLFILES.DAT"
# The files are looked for in the run's order, and only the first missing one is reported.
row "all four missing" 3 "$(missing MAKEWILD.DAT)" old "rm MAKEWILD.DAT CONFDESC.DAT FILEAREA.DAT ALLFILES.DAT"
row "CONFDESC.DAT and FILEAREA.DAT missing" 3 "$(missing CONFDESC.DAT)" old "rm CONFDESC.DAT FILEAREA.DAT"
row "FILEAREA.DAT and ALLFILES.DAT missing" 3 "$(missing FILEAREA.DAT)" old "rm FILEAREA.DAT ALLFILES.DAT"
row "ALLFILES.DAT a directory" 4 "$(access 1020 75 ALLFILES.DAT ALLFILES.DAT 'Is a directory')" old \
    "rm ALLFILES.DAT && mkdir ALLFILES.DAT"

# MAKEWILD.DAT cut at each field boundary: without its node byte (offset 794)
# no node number can be formed; from 795 bytes on the missing fields read as 0.
for size in 0 64 95 163 794; do
    row "MAKEWILD.DAT of $size bytes" 5 "Illegal function call (no node number)" old "truncate -s $size MAKEWILD.DAT"
done
row "MAKEWILD.DAT of 795 bytes" 0 "$version" written \
    "truncate -s 795 MAKEWILD.DAT" # no file areas: a bulletin without rows, checked below
grep -c $'\r' "$board/BULL/HARBOUR.BBS" | grep -qx 9 || fail "MAKEWILD.DAT of 795 bytes: a 9-line bulletin"
row "MAKEWILD.DAT of 801 bytes" 0 "$version" written "truncate -s 801 MAKEWILD.DAT"
row "MAKEWILD.DAT of 803 bytes" 0 "$version" new "truncate -s 803 MAKEWILD.DAT"
row "CONFDESC.DAT empty" 0 "$version" here ": >CONFDESC.DAT"
# Cut after its length byte, the directory's characters read as zero bytes:
# no valid file name.
row "CONFDESC.DAT cut in its field" 4 "$(access_only 1090 64 '     HARBOUR.SCR')
(the name holds a NUL character, which no path of this machine can)" old "truncate -s 180 CONFDESC.DAT"
row "FILEAREA.DAT empty" 0 "$version" written ": >FILEAREA.DAT"
grep -qE "  1 {37}12" "$board/BULL/HARBOUR.BBS" || fail "FILEAREA.DAT empty: blank area names"
row "ALLFILES.DAT empty" 0 "$version" written ": >ALLFILES.DAT"
row "ALLFILES.DAT cut in its entry count" 0 "$version" written "truncate -s 10 ALLFILES.DAT"
row "ALLFILES.DAT of its 12 header bytes" 0 "$version" written "truncate -s 12 ALLFILES.DAT"
row "ALLFILES.DAT header only" 0 "$version" written "truncate -s 297 ALLFILES.DAT"
row "ALLFILES.DAT cut inside an entry" 0 "$version" written "truncate -s 100000 ALLFILES.DAT"

if [ ${#as_user[@]} -gt 0 ] || [ "$(id -u)" -ne 0 ]; then
    denied='Permission denied'
    row "MAKEWILD.DAT unreadable" 3 "$(missing MAKEWILD.DAT "$denied")" old "chmod 000 MAKEWILD.DAT" "${as_user[@]}"
    row "ALLFILES.DAT unreadable" 4 "$(access 1020 70 ALLFILES.DAT ALLFILES.DAT "$denied")" old \
        "chmod 000 ALLFILES.DAT" "${as_user[@]}"
    # The report names the bulletin; the note, the lock file that could not be made.
    row "bulletin directory read-only" 4 "$(access 1090 70 'BULL\HARBOUR.SCR' BULL/.tallyman.lock "$denied")" old \
        "chmod 555 BULL" "${as_user[@]}"
    row "old bulletin read-only" 4 "$(access 1095 70 'BULL\HARBOUR.BBS' BULL/HARBOUR.BBS "$denied")" old \
        "chmod 444 BULL/HARBOUR.BBS" "${as_user[@]}"
fi

# A replaced bulletin keeps its owner and group: root's cron must not lock
# the host out of its own bulletin. A user who may not give a file away
# keeps at least the group, where it is one of the user's.
if [ "$(id -u)" -eq 0 ]; then
    row "run as root over another user's bulletins" 0 "$version" new \
        "chown nobody:nogroup BULL/HARBOUR.SCR BULL/HARBOUR.BBS && chmod 640 BULL/HARBOUR.SCR BULL/HARBOUR.BBS"
    for extension in SCR BBS; do
        expect_equal "run as root: owner, group and mode of .$extension" "nobody nogroup 640" \
            "$(stat -c '%U %G %a' "$board/BULL/HARBOUR.$extension")"
        expect_true "run as root: the host's user reads the new .$extension" \
            setpriv --reuid=nobody --regid=nogroup --clear-groups cat "$board/BULL/HARBOUR.$extension" >/dev/null
    done
    row "run by a member of the bulletin's group" 0 "$version" new \
        "chown root:users BULL/HARBOUR.SCR BULL/HARBOUR.BBS && chmod 660 BULL/HARBOUR.SCR BULL/HARBOUR.BBS" \
        setpriv --reuid=nobody --regid=nogroup --groups=users
    expect_equal "run by a group member: owner, group and mode" "nobody users 660" \
        "$(stat -c '%U %G %a' "$board/BULL/HARBOUR.SCR")"
    # The readers an access ACL gives the old bulletins can read the new ones.
    fresh_row
    if setfacl -m u:nobody:r "$board/BULL/HARBOUR.SCR" 2>/dev/null; then
        row "old bulletins 0640 root:root with the ACL u:nobody:r" 0 "$version" new \
            "chown root:root BULL/HARBOUR.* && chmod 640 BULL/HARBOUR.* && setfacl -m u:nobody:r BULL/HARBOUR.*"
        for extension in SCR BBS; do
            expect_true "ACL: nobody reads the new .$extension" \
                setpriv --reuid=nobody --regid=nogroup --clear-groups cat "$board/BULL/HARBOUR.$extension" >/dev/null
            expect_equal "ACL: mode of the new .$extension" "root root 640" \
                "$(stat -c '%U %G %a' "$board/BULL/HARBOUR.$extension")"
        done
    else
        echo "note: this file system keeps no ACLs; the ACL row is left out"
    fi
fi

# A file system that keeps no modes (FAT through FUSE) refuses fchmod; like
# one that keeps no owners, it is no failure.
for error in ENOSYS EPERM EOPNOTSUPP; do
    row "fchmod refused with $error" 0 "$version" new ":" \
        $traced -e trace=fchmod -e inject=fchmod:error=$error
done
# A file system without locks: the run goes on without them.
row "no locks on this file system (ENOLCK)" 0 "$version" new ":" \
    $traced -e trace=flock,fcntl -e inject=flock,fcntl:error=ENOLCK
# A busy target (a bind mount's mount point) is no device error.
row "bulletin name busy" 4 "$(access 1130 75 'BULL\HARBOUR.SCR' BULL/HARBOUR.SCR 'Device or resource busy')" old ":" \
    $traced -e trace=renameat2,rename -e inject=renameat2,rename:error=EBUSY

row "bulletin directory missing" 4 \
    "$(access 1090 76 'BULL\HARBOUR.SCR' BULL/.tallyman.lock 'No such file or directory')" none "rm -r BULL"
row "bulletin name a directory" 4 "$(access 1095 75 'BULL\HARBOUR.BBS' BULL/HARBOUR.BBS 'not a regular file: a directory')" old \
    "rm BULL/HARBOUR.BBS && mkdir BULL/HARBOUR.BBS && touch BULL/HARBOUR.BBS/keep"
row "bulletin name a symlink" 0 "$version" new \
    "echo victim >victim && rm BULL/HARBOUR.SCR && ln -s ../victim BULL/HARBOUR.SCR"
expect_equal "symlink: its target untouched" "victim" "$(cat "$board/victim")"
cp "$scratch/before/BULL/HARBOUR.SCR" "$scratch/before.scr"

# Another program holds a write lock on the colour bulletin.
row "bulletin locked by another program" 4 \
    "$(access 1090 70 'BULL\HARBOUR.SCR' BULL/HARBOUR.SCR 'locked by another program')" old \
    "python3 -c 'import fcntl, os, sys, time
f = open(\"BULL/HARBOUR.SCR\", \"r+\"); fcntl.lockf(f, fcntl.LOCK_EX)
os.close(1); open(\"locking\", \"w\").write(str(os.getpid())); os.rename(\"locking\", \"locked\")
time.sleep(20)' >/dev/null & while [ ! -e locked ]; do sleep 0.05; done"
kill "$(cat "$board/locked")"

# A user who may only read the bulletins holds every lock such a user can
# take: none of them holds up the run. The system's python, which that user
# may run.
system_python=$(command -v /usr/bin/python3 || command -v python3)
if [ "$(id -u)" -eq 0 ]; then
    for kind in shared exclusive; do
        row "a reader holds $kind flocks and fcntl read locks" 0 "$version" new \
            "chmod 755 BULL && chmod 644 BULL/HARBOUR.* && ${as_user[*]} $system_python '$hold_locks' $kind \
                held BULL BULL/HARBOUR.SCR BULL/HARBOUR.BBS >/dev/null 2>&1 &
             for i in \$(seq 200); do [ -e held ] && break; sleep 0.05; done"
        expect_true "$kind: the reader held its locks" test -s "$board/held"
        kill "$(cat "$board/held")"
    done
fi

# Exactly those who may write the bulletin directory take the runs' lock:
# after a run as root, a member of a group that may only read the directory
# (root:nogroup 0750) holds every lock it can take on everything it can
# open, and the run does not wait; a user who may write the directory, by
# mode or by ACL, runs there. (A lock file that an older build left between
# runs goes first: the row's chmod -R would open it to all.)
if [ "$(id -u)" -eq 0 ]; then
    row "a group that may only read holds locks on all it can open" 0 "$version" new \
        "rm -f BULL/.tallyman.lock && $tallyman HARBOUR -q >/dev/null && chgrp -R nogroup BULL && chmod 750 BULL &&
         chmod 640 BULL/HARBOUR.* && ${as_user[*]} $system_python '$hold_locks' exclusive \
            held BULL BULL/HARBOUR.SCR BULL/HARBOUR.BBS BULL/.tallyman.lock >/dev/null 2>&1 &
         for i in \$(seq 200); do [ -e held ] && break; sleep 0.05; done"
    expect_true "the group reader held its locks" test -s "$board/held"
    kill "$(cat "$board/held")"
    # An older build's lock file, empty and root's for good, is broken too.
    older_lock="[ -e BULL/.tallyman.lock ] || { : >BULL/.tallyman.lock && chmod 660 BULL/.tallyman.lock &&
        touch -d '1 hour ago' BULL/.tallyman.lock; }"
    row "after a run as root, a user who may write by mode 0777" 0 "$version" new \
        "rm -f BULL/.tallyman.lock && $tallyman HARBOUR -q >/dev/null && $older_lock &&
         chmod 777 BULL && chmod 666 BULL/HARBOUR.*" "${as_user[@]}"
    if setfacl -m u:nobody:rwx "$scratch" 2>/dev/null; then
        row "after a run as root, a user who may write by the ACL u:nobody:rwx" 0 "$version" new \
            "rm -f BULL/.tallyman.lock && $tallyman HARBOUR -q >/dev/null && $older_lock &&
             chmod 755 BULL && setfacl -m u:nobody:rwx BULL && setfacl -m u:nobody:rw BULL/HARBOUR.*" "${as_user[@]}"
    fi
fi

# DOS names stay on their drive: each bulletin directory below is written to
# CONFDESC.DAT, drive C: is the board's folder (the current directory), and
# OUTSIDE/, TMP/ and BULL/ exist both on the drive and beside it.
set_bulletin_dir() {
    { printf "\\$(printf %03o ${#1})"; printf '%s' "$1"; } |
        dd of="$board/CONFDESC.DAT" bs=1 seek=179 conv=notrunc status=none
}
for dos_dir in 'C:\..\OUTSIDE\' 'C:\HOST\..\..\..\TMP\' '\BULL\' '..\..\..\OUTSIDE\'; do
    fresh_row
    for folder in OUTSIDE TMP; do mkdir -p "$board/$folder" "$scratch/$folder"; done
    set_bulletin_dir "$dos_dir"
    out=$(cd "$board" && TALLYMAN_DRIVE_C="$board" "$tallyman" HARBOUR -q </dev/null 2>&1)
    expect_status "bulletin directory $dos_dir" 0 $?
    expected=$(tr '\\' / <<<"$dos_dir" | awk -F/ '{print $(NF-1)}')
    expect_true "$dos_dir: written on the drive" cmp -s "$board/$expected/HARBOUR.BBS" "$scratch/new.bbs"
    expect_equal "$dos_dir: nothing written outside the drive" "" "$(find "$scratch/OUTSIDE" "$scratch/TMP" -mindepth 1)"
    rm -rf "$scratch/OUTSIDE" "$scratch/TMP"
done
# A bulletin directory named in code page 437 (B\x9aLL\) whose folder a
# copy of the drive named in UTF-8 (BÜLL).
fresh_row
set_bulletin_dir $'B\x9aLL\\'
mkdir "$board/BÜLL"
out=$(cd "$board" && "$tallyman" HARBOUR -q </dev/null 2>&1)
expect_status "a code page 437 folder in UTF-8" 0 $?
expect_true "a code page 437 folder in UTF-8: written there" cmp -s "$board/BÜLL/HARBOUR.BBS" "$scratch/new.bbs"
# A name from the root of the current drive, while no drive holds the current directory.
fresh_row
set_bulletin_dir '\BULL\'
out=$(cd "$board" && "$tallyman" HARBOUR -q </dev/null 2>&1)
expect_status "\\BULL\\ without a current drive" 4 $?
expect_equal "\\BULL\\ without a current drive: report" \
    "$(access_only 1090 76 '\BULL\HARBOUR.SCR')
Set TALLYMAN_DRIVE_C to the folder of the drive that holds this directory" "$(tail -2 <<<"$out")"
check_bulletins "\\BULL\\ without a current drive" old

# A full disk: a bulletin directory on a small tmpfs, where this machine lets us mount one.
if mkdir -p "$scratch/tmpfs" && mount -t tmpfs -o size=8k tmpfs "$scratch/tmpfs" 2>/dev/null; then
    # Two pages: the two old bulletins fill it, and the lock's record finds no room.
    row "bulletin directory full" 4 \
        "$(access 1090 61 'BULL\HARBOUR.SCR' BULL/.tallyman.lock 'No space left on device')" old \
        "mv BULL/* '$scratch/tmpfs/' && rmdir BULL && ln -s '$scratch/tmpfs' BULL"
    umount "$scratch/tmpfs"
    # A read-only file system says so, where a mode would say "Permission denied".
    mount -t tmpfs -o size=64k tmpfs "$scratch/tmpfs"
    row "bulletin directory on a read-only file system" 4 \
        "$(access 1090 70 'BULL\HARBOUR.SCR' BULL/.tallyman.lock 'Read-only file system')" old \
        "cp -p BULL/* '$scratch/tmpfs/' && mount -o remount,ro '$scratch/tmpfs' && rm -r BULL &&
         ln -s '$scratch/tmpfs' BULL"
    umount "$scratch/tmpfs"
else
    echo "note: no tmpfs could be mounted; the full disk is covered by the in-process tests"
fi

finish
