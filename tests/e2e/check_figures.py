#!/usr/bin/env python3
"""Reads back what --json and --metrics wrote and compares it, field by
field, with the plain bulletin of the same run.

    check_figures.py BULLETIN.BBS FILE.json FILE.prom NAME CONFERENCE COLUMN_TABLES

COLUMN_TABLES is the program that prints the bulletin's tables of columns
(column_tables in the build).

The bulletin is an overview or a top list; the JSON file is parsed with
Python's own parser, the metrics file line by line as the text exposition
format gives it. Prints what differs and exits 1, or exits 0.
"""
import json
import re
import subprocess
import sys

failures = []


def expect(what, expected, actual):
    if expected != actual:
        failures.append(f"{what}: expected {expected!r}, got {actual!r}")


def figure(text):
    return int(text.strip().replace(".", ""))


def bulletin_lines(path):
    text = open(path, "rb").read().decode("cp437")
    assert text.endswith("\r\n")
    return text[:-2].split("\r\n")


def column_tables(program):
    """The tables of the bulletin's columns as the program has them:
    {table: {field: (first, width, form)}}, the overview's and each kind of
    list's by its name."""
    printed = json.loads(subprocess.run([program], check=True, capture_output=True).stdout)
    return {table: {c["name"]: (c["first"], c["width"], c["form"]) for c in columns}
            for table, columns in printed.items()}


COLUMNS = {}


def fields(line, table, names=None):
    row = {}
    for name, (first, width, form) in COLUMNS[table].items():
        if names is None or name in names:
            text = line[first:first + width]
            row[name] = figure(text) if form == "Number" else text
    return row


def overview_rows(lines):
    rows = []
    for line in lines[6:]:
        if line[1:37].strip() == "" and "------" in line:
            break
        rows.append(fields(line, "overview"))
    total = fields(lines[-2], "overview", {"files", "kbytes", "average_kbytes", "downloads"})
    return rows, total


def top_rows(lines):
    return [fields(line, "downloads") for line in lines[6:-1]]


def padded(text, width):
    return text.encode("cp437")[:width].decode("cp437").ljust(width)


def compare_rows(what, bulletin_rows, json_rows, texts):
    expect(f"{what}: number of rows", len(bulletin_rows), len(json_rows))
    for shown, data in zip(bulletin_rows, json_rows):
        for key, value in shown.items():
            actual = padded(data[key], len(value)) if key in texts else data[key]
            expect(f"{what} {shown.get('area', shown.get('position'))} {key}", value, actual)
            if key not in texts:
                expect(f"{what} {key} is an integer", int, type(data[key]))


def read_metrics(path):
    pattern = re.compile(r'^([a-z_]+)\{(.*)\} (\S+)$')
    label = re.compile(r'([a-z_]+)="((?:[^"\\]|\\.)*)"')
    samples = {}
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("#"):
            continue
        match = pattern.match(line)
        if not match:
            failures.append(f"metrics: a line out of format: {line!r}")
            continue
        labels = {k: re.sub(r'\\(.)', lambda m: {"n": "\n"}.get(m[1], m[1]), v)
                  for k, v in label.findall(match[2])}
        samples.setdefault(match[1], []).append((labels, match[3]))
    return samples


def main():
    bbs_path, json_path, prom_path, name, conference, tables = sys.argv[1:7]
    COLUMNS.update(column_tables(tables))
    lines = bulletin_lines(bbs_path)
    data = json.load(open(json_path, encoding="utf-8"))
    expect("schema_version", 1, data["schema_version"])
    expect("bulletin", name, data["bulletin"])
    expect("conference", int(conference), data["conference"])
    expect("generated", True, bool(re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", data["generated"])))
    expect("bbs in the title line", lines[1][2:2 + len(data["bbs"])], data["bbs"])
    is_top = "TOP " in lines[1]
    if is_top:
        compare_rows("top", top_rows(lines), data["top"]["files"], {"name", "area_name"})
        expect("top by", "downloads" if "DOWNLOADED" in lines[1] else "size", data["top"]["by"])
    else:
        rows, total = overview_rows(lines)
        compare_rows("area", rows, data["areas"], {"name"})
        for key, value in total.items():
            expect(f"total {key}", value, data["total"][key])
        expect("no top list", False, "top" in data)
    for key in ["files", "kbytes", "downloads"]:
        expect(f"the areas and outside_rows add up to the total {key}", data["total"][key],
               sum(a[key] for a in data["areas"]) + data["outside_rows"][key])

    samples = read_metrics(prom_path)
    for labels, _ in sum(samples.values(), []):
        expect("every sample's bulletin label", name, labels.get("bulletin"))
        expect("every sample's conference label", conference, labels.get("conference"))
    # Sizes in bytes, as Prometheus names them: the K-bytes times 1024.
    for suffix, key, scale in [("files", "files", 1), ("size_bytes", "kbytes", 1024),
                               ("downloads", "downloads", 1)]:
        metric = "tallyman_" + suffix
        expect(metric, [str(data["total"][key] * scale)], [v for _, v in samples.get(metric, [])])
        per_area = [(l["area"], l["name"], v) for l, v in samples.get("tallyman_area_" + suffix, [])]
        expect("tallyman_area_" + suffix,
               [(str(a["area"]), a["name"], str(a[key] * scale)) for a in data["areas"]], per_area)
    expect("catalogue_entries as the metric has it",
           [str(data["catalogue_entries"])],
           [v for _, v in samples.get("tallyman_catalogue_entries", [])])
    for metric in ["tallyman_catalogue_entries", "tallyman_last_success_timestamp_seconds",
                   "tallyman_scan_duration_seconds"]:
        expect(f"one {metric}", 1, len(samples.get(metric, [])))
    if failures:
        print("\n".join(failures))
        sys.exit(1)


main()
