#!/usr/bin/env python3
"""Holds every lock that a user who may only read can take, until killed.

    hold_locks.py shared|exclusive MARKER PATH...

On each PATH that this user can open (a folder or a file, opened
read-only) a flock of the kind given, and on each file an fcntl read lock
too; a PATH it cannot open is passed over. Then writes its PID to
MARKER (under a temporary name, renamed: the file appears whole) and
sleeps.
"""
import fcntl
import os
import sys
import time

kind, marker, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
held = []
for path in paths:
    try:
        fd = os.open(path, os.O_RDONLY)
    except OSError:
        continue
    fcntl.flock(fd, fcntl.LOCK_SH if kind == "shared" else fcntl.LOCK_EX)
    if not os.path.isdir(path):
        fcntl.lockf(fd, fcntl.LOCK_SH)
    held.append(fd)
with open(marker + ".tmp", "w") as out:
    out.write(str(os.getpid()))
os.rename(marker + ".tmp", marker)
time.sleep(120)
