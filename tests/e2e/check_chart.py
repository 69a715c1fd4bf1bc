#!/usr/bin/env python3
"""Checks the chart of a history against the history itself, read with
Python's sqlite3 module: for each UTC day from the history's first (at
most 89 days back) to the last run's, with a run, the last run's files,
and what the files gained in that day's runs; the points' data
attributes and titles must say the same, and the axis must end on the
last day's date, and every colour drawn must stand 4.5:1 on its white.

    check_chart.py CHART HISTORY

Prints what differs, nothing when all agree."""
import datetime
import re
import sqlite3
import sys


def luminance(colour):
    channels = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    channels = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2]


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def main():
    chart, history = open(sys.argv[1], encoding="utf-8").read(), sys.argv[2]
    db = sqlite3.connect(f"file:{history}?mode=ro", uri=True)
    runs = db.execute("SELECT time, files, downloads_gained FROM runs ORDER BY time, run").fetchall()
    today = runs[-1][0] // 86400
    days = {}
    for time, files, gained in runs:
        if time // 86400 > today - 90:
            point = days.setdefault(time // 86400, [0, 0])
            point[0] = files
            point[1] += gained
    files = [days[day][0] for day in sorted(days)]
    gained = [days[day][1] for day in sorted(days)]
    shown_files = [int(v) for v in re.findall(r'data-files="(-?\d+)"', chart)]
    shown_gained = [int(v) for v in re.findall(r'data-gained="(-?\d+)"', chart)]
    faults = []
    if shown_files != files:
        faults.append(f"files: the chart {shown_files}, the history {files}")
    if shown_gained != gained:
        faults.append(f"gained: the chart {shown_gained}, the history {gained}")
    last = datetime.date.fromordinal(datetime.date(1970, 1, 1).toordinal() + today).isoformat()
    dates = re.findall(r">(\d{4}-\d\d-\d\d)</text>", chart)
    if not dates or dates[-1] != last:
        faults.append(f"the axis ends on {dates[-1:]}, not {last}")
    titles = len(re.findall(r"<circle [^>]*><title>\d{4}-\d\d-\d\d: ", chart))
    if titles != len(files) + len(gained):
        faults.append(f"{titles} points with a title, not {len(files) + len(gained)}")
    # Text and marks on the chart's white ground, at 4.5:1 or more.
    if '<rect width="100%" height="100%" fill="#FFFFFF"/>' not in chart:
        faults.append("no white ground")
    for colour in set(re.findall(r'(?:fill|stroke)="(#[0-9A-Fa-f]{6})"', chart)) - {"#FFFFFF"}:
        if contrast(colour, "#FFFFFF") < 4.5:
            faults.append(f"{colour} on white: {contrast(colour, '#FFFFFF'):.2f}:1")
    print("\n".join(faults))


if __name__ == "__main__":
    main()
