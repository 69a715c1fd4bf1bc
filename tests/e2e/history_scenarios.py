#!/usr/bin/env python3
"""The history's answers through the binary: for each scenario, the sample
board with a few files of its own, recorded run by run (each run dated
back with Python's sqlite3 module), then the new files' and the hot files'
lists of the last catalogue, compared row by row, with the JSON's gains.

    history_scenarios.py TALLYMAN MAKE_BOARD SAMPLE.board SCRATCH

Prints what differs and exits 1, or prints "ok"."""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import time

DAY = 86400

# name, its recorded runs (days before now, seconds later, entries as
# "AREA SIZE DOWNLOADS NAME"), the entries now, --since, --rows, and the
# rows each list shows, as "NAME AREA FIGURE" (the downloads of a new
# file, the gain of a hot one), or the line a list shows instead.
SCENARIOS = [
    ("deleted and uploaded again: new from its return",
     [(9, 0, ["12 100 5 X.ZIP"]), (8, 0, [])], ["12 100 7 X.ZIP"], 9, 10,
     ["X.ZIP 12 7"], ["X.ZIP 12 7"]),
    ("moved to another area: neither new nor hot by the move",
     [(8, 0, ["12 50 10 M.ZIP"])], ["3 50 13 M.ZIP"], 7, 10,
     ["No new files since"], ["M.ZIP 3 3"]),
    ("a new version under the same name: new",
     [(8, 0, ["12 100 20 V.ZIP"])], ["12 120 2 V.ZIP"], 7, 10,
     ["V.ZIP 12 2"], ["V.ZIP 12 2"]),
    ("two of a name in two sizes, the first gone: the other gains its own",
     [(8, 0, ["12 10 5 T.ZIP", "12 20 8 T.ZIP"])], ["12 20 9 T.ZIP"], 7, 10,
     ["No new files since"], ["T.ZIP 12 1"]),
    ("a catalogue from a backup: nothing gained",
     [(8, 0, ["12 10 50 B.ZIP"])], ["12 10 40 B.ZIP"], 7, 10,
     ["No new files since"], ["No downloads since"]),
    ("a daily timer 35 seconds early compares with yesterday",
     [(2, 0, ["12 10 1 J.ZIP"]), (1, 35, ["12 10 4 J.ZIP"])], ["12 10 10 J.ZIP"], 1, 10,
     ["No new files since"], ["J.ZIP 12 6"]),
    ("a list cut by --rows says how many more",
     [(8, 0, [])], ["12 1 1 A.ZIP", "12 1 2 B.ZIP", "12 1 3 C.ZIP", "12 1 4 D.ZIP"], 7, 2,
     ["A.ZIP 12 1", "B.ZIP 12 2", "and 2 more new files"],
     ["D.ZIP 12 4", "C.ZIP 12 3", "and 2 more files gained downloads"]),
]


def catalogue(sample, entries, path):
    with open(path, "w") as out:
        out.write(open(sample).read())
        for entry in entries:
            out.write(f"entry {entry}\n")


def shown(bulletin):
    lines = open(bulletin, "rb").read().decode("cp437").split("\r\n")[6:-2]
    rows = []
    for line in lines:
        if line[1:6].strip().isdigit():
            rows.append(f"{line[6:18].strip()} {line[19:22].strip()} {line[68:77].strip()}")
        else:
            text = line[6:78].strip()
            rows.append(text.split(" since ")[0] + " since" if " since " in text else text)
    return rows


def run_scenario(tools, scratch, scenario):
    tallyman, make_board, sample = tools
    what, runs, now_entries, since, rows, new_rows, hot_rows = scenario
    board = os.path.join(scratch, "board")
    shutil.rmtree(board, ignore_errors=True)
    history = os.path.join(board, "h.sqlite")
    now = int(time.time())
    faults = []
    for days, later, entries in runs:
        catalogue(sample, entries, os.path.join(scratch, "day.board"))
        subprocess.run([make_board, os.path.join(scratch, "day.board"), board], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run([tallyman, "DAY", "-q", "--history=h.sqlite"], cwd=board, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        with sqlite3.connect(history) as db:
            db.execute("UPDATE runs SET time = ? WHERE run = (SELECT max(run) FROM runs)",
                       (now - days * DAY + later,))
    catalogue(sample, now_entries, os.path.join(scratch, "day.board"))
    subprocess.run([make_board, os.path.join(scratch, "day.board"), board], check=True,
                   stdout=subprocess.DEVNULL)
    for name, top, expected in (("NEW", "new", new_rows), ("HOT", "gained", hot_rows)):
        subprocess.run([tallyman, name, f"--top={top}", f"--since={since}", f"--rows={rows}", "-q",
                        "--history=h.sqlite", f"--json={name}.json"], cwd=board, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        got = shown(os.path.join(board, "BULLETIN", name + ".BBS"))
        if got != expected:
            faults.append(f"{what}: --top={top} shows {got}, not {expected}")
        figures = json.load(open(os.path.join(board, f"{name}.json")))
        gains = figures["since"]["downloads_gained"]
        parts = sum(a["downloads_gained"] for a in figures["areas"]) + \
            figures["outside_rows"]["downloads_gained"]
        if gains < 0 or parts != gains:
            faults.append(f"{what}: --top={top}: the JSON's gains {gains}, its parts {parts}")
    return faults


def main():
    tallyman, make_board, sample, scratch = sys.argv[1:5]
    faults = []
    for scenario in SCENARIOS:
        faults += run_scenario((tallyman, make_board, sample), scratch, scenario)
    print("\n".join(faults) if faults else "ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
