#!/usr/bin/env python3
"""Merges metrics files as node_exporter's textfile collector does: one
family per metric name, with the samples of every file under it. A series
(a name with the same labels) that two files both give is a fault there,
and here: it is named on stderr and the exit status is 1. Otherwise the
merged text goes to stdout, for promtool to check.

    merge_metrics.py FILE.prom...
"""
import re
import sys

sample_line = re.compile(r'^([a-zA-Z_:][a-zA-Z0-9_:]*)(\{.*\})? (\S+)$')


def main():
    headers, samples, seen, duplicates = {}, {}, set(), []
    for path in sys.argv[1:]:
        for line in open(path, encoding="utf-8"):
            line = line.rstrip("\n")
            if line.startswith("# HELP ") or line.startswith("# TYPE "):
                name = line.split(" ")[2]
                headers.setdefault(name, {}).setdefault(line[:6], line)
                continue
            match = sample_line.match(line)
            if not match:
                print(f"{path}: a line out of format: {line!r}", file=sys.stderr)
                return 1
            series = (match[1], match[2] or "")
            if series in seen:
                duplicates.append(f"{path}: {match[1]}{match[2] or ''} is given twice")
            seen.add(series)
            samples.setdefault(match[1], []).append(line)
    if duplicates:
        print("\n".join(duplicates), file=sys.stderr)
        return 1
    for name in samples:
        for kind in ("# HELP", "# TYPE"):
            if kind in headers.get(name, {}):
                print(headers[name][kind])
        print("\n".join(samples[name]))
    return 0


sys.exit(main())
