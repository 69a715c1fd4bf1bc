#!/usr/bin/env python3
"""Compares two PNG pictures of text screens pixel for pixel, whatever their
encoding (a palette or RGB): the same size and the same colour at every
pixel. Prints the text rows (16 pixels each) that differ; exits 1 if any do.

    same_pixels.py FIRST.png SECOND.png"""
import sys

from check_screenshot import read_png

first, second = read_png(sys.argv[1]), read_png(sys.argv[2])
sizes = [(len(rows[0]) if rows else 0, len(rows)) for rows in (first, second)]
if sizes[0] != sizes[1]:
    print("sizes differ: %dx%d and %dx%d" % (sizes[0] + sizes[1]))
    sys.exit(1)
differing = sorted({y // 16 + 1 for y in range(len(first)) if first[y] != second[y]})
if differing:
    print("text rows differ:", differing[:10])
    sys.exit(1)
