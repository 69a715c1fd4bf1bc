#!/usr/bin/env python3
"""Compares two PNG pictures of text screens pixel for pixel, whatever their
encoding (a palette or RGB): the same size and the same colour at every
pixel. Prints the first rows of 16 pixels that differ; exits 1 if any do.

    same_pixels.py FIRST.png SECOND.png"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def unfiltered(raw, height, stride, step):
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                near = min((abs(p - a), 0, a), (abs(p - b), 1, b), (abs(p - c), 2, c))
                line[x] = (line[x] + near[2]) & 255
        rows.append(bytes(line))
        previous = line
    return rows


def pixels(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + ": not a PNG"
    pos, chunks, palette = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    assert interlace == 0, path + ": interlaced"
    bits = depth * CHANNELS[colour_type]
    rows = unfiltered(zlib.decompress(b"".join(chunks)), height, (width * bits + 7) // 8,
                      max(1, bits // 8))
    if colour_type != 3:
        return width, height, [row[:width * 3] if colour_type == 2 else row for row in rows]
    out = []
    for row in rows:
        colours = []
        for x in range(width):
            bit = x * depth
            index = (row[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
            colours.append(palette[index])
        out.append(b"".join(colours))
    return width, height, out


first, second = pixels(sys.argv[1]), pixels(sys.argv[2])
if first[:2] != second[:2]:
    print("sizes differ: %dx%d and %dx%d" % (first[:2] + second[:2]))
    sys.exit(1)
differing = [y // 16 + 1 for y in range(first[1]) if first[2][y] != second[2][y]]
if differing:
    print("text rows differ:", sorted(set(differing))[:10])
    sys.exit(1)
