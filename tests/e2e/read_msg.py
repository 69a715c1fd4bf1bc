#!/usr/bin/env python3
"""Prints the messages of a *.MSG area as a tosser stored them (the FTS-0001
layout): for each file, its from, to and subject, then its text's lines as
Python byte strings, one a line, then "--". Prints "ok" last."""
import glob
import os
import sys


def field(raw, start, size):
    return raw[start:start + size].split(b"\0", 1)[0]


for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.msg")),
                   key=lambda p: int(os.path.basename(p)[:-4])):
    raw = open(path, "rb").read()
    if len(raw) < 190:
        continue  # the highwater mark, no message
    print(repr(field(raw, 0, 36)), repr(field(raw, 36, 36)), repr(field(raw, 72, 72)))
    for line in raw[190:].split(b"\0", 1)[0].split(b"\r"):
        print(repr(line))
    print("--")
print("ok")
