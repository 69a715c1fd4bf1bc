"""Prints what a history file holds, read with Python's sqlite3 module (not
the program's own code): `read_history.py FILE WHAT`, WHAT one of
  marks     application_id user_version journal_mode
  runs      one line a run: time bbs_name catalogue_path entries files kbytes downloads
  counts    entries states areas snapshot-runs
  hold      takes the write lock, prints "held", and keeps it until stdin ends
"""
import sqlite3
import sys

path, what = sys.argv[1], sys.argv[2]
db = sqlite3.connect(f"file:{path}?mode={'rw' if what == 'hold' else 'ro'}", uri=True,
                     isolation_level=None)
if what == "marks":
    marks = [db.execute(f"PRAGMA {name}").fetchone()[0]
             for name in ("application_id", "user_version", "journal_mode")]
    print(*marks)
elif what == "runs":
    for row in db.execute("SELECT time, bbs_name, catalogue_path, catalogue_entries, files, "
                          "kbytes, downloads FROM runs ORDER BY run"):
        print("|".join(str(value) for value in row))
elif what == "counts":
    print(*(db.execute(sql).fetchone()[0] for sql in (
        "SELECT count(*) FROM entries", "SELECT count(*) FROM states",
        "SELECT count(*) FROM areas", "SELECT count(DISTINCT run) FROM snapshot")))
elif what == "hold":
    db.execute("BEGIN IMMEDIATE")
    print("held", flush=True)
    sys.stdin.read()
    db.execute("ROLLBACK")
else:
    sys.exit(f"read_history.py: no such question: {what}")
