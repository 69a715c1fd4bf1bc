#!/usr/bin/env python3
"""Checks the chart of a history against the history itself, read with
Python's sqlite3 module: for each UTC day of the last 90 with a run, the
last run's files, and its downloads less those of the last run of the day
before that has one; the points' data attributes must say the same.

    check_chart.py CHART HISTORY

Prints what differs, nothing when all agree."""
import re
import sqlite3
import sys


def main():
    chart, history = open(sys.argv[1], encoding="utf-8").read(), sys.argv[2]
    db = sqlite3.connect(f"file:{history}?mode=ro", uri=True)
    runs = db.execute("SELECT time, files, downloads FROM runs ORDER BY time, run").fetchall()
    today = runs[-1][0] // 86400
    last_of_day = {}
    for time, files, downloads in runs:
        last_of_day[time // 86400] = (files, downloads)
    files, gained, before = [], [], None
    for day in sorted(last_of_day):
        day_files, day_downloads = last_of_day[day]
        if day > today - 90:
            files.append(day_files)
            if before is not None:
                gained.append(day_downloads - before)
        before = day_downloads
    shown_files = [int(v) for v in re.findall(r'data-files="(-?\d+)"', chart)]
    shown_gained = [int(v) for v in re.findall(r'data-gained="(-?\d+)"', chart)]
    faults = []
    if shown_files != files:
        faults.append(f"files: the chart {shown_files}, the history {files}")
    if shown_gained != gained:
        faults.append(f"gained: the chart {shown_gained}, the history {gained}")
    print("\n".join(faults))


if __name__ == "__main__":
    main()
