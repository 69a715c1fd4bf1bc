#!/usr/bin/env python3
"""Checks a browser's screenshot of a bulletin page: the frame's vertical
lines run from the top row to the bottom one without a gap, and a few known
cells show their colours. The cells are found from the frame itself: its
outer edges are columns 1 and 79 and rows 1 and LINES of the bulletin.

    check_screenshot.py SHOT.png LINES CHECK...
    check_screenshot.py --inside SHOT.png

Each CHECK is ROW,COLUMN,COLUMNS,RRGGBB: some pixel in that run of cells
has the colour. With --inside, on a narrow screen: the frame's left and
right edges are both on the screenshot, the table centred. Prints what
failed; exits 1 if anything did."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, chunks, header, palette = 8, [], None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    # A browser's screenshot is RGB or RGBA; ansilove's pictures have a palette.
    indexed = colour_type == 3 and depth in (1, 2, 4, 8)
    assert (indexed or (depth == 8 and colour_type in (2, 6))) and interlace == 0, "unexpected PNG format"
    channels = 1 if indexed else 3 if colour_type == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = (width * depth + 7) // 8 if indexed else width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        if indexed:
            indices = [(line[x * depth // 8] >> (8 - depth - x * depth % 8)) & ((1 << depth) - 1)
                       for x in range(width)]
            rows.append([palette[i] for i in indices])
        else:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def near(pixel, colour, tolerance=48):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def inside(rows, left, right):
    width = len(rows[0])
    margin_left, margin_right = left, width - 1 - right
    if margin_left < 1 or margin_right < 1:
        return [f"the frame runs off the screenshot: x {left} to {right} of {width}"]
    # The page has 80 columns, the bulletin 79: one more to the right.
    if abs(margin_left - margin_right) > width / 80 + 3:
        return [f"the table is not centred: margins {margin_left} and {margin_right}"]
    return []


def main():
    narrow = sys.argv[1] == "--inside"
    rows = read_png(sys.argv[2 if narrow else 1])
    frame = (0xAA, 0x00, 0x00)
    red = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if near(p, frame)]
    if not red:
        print("no frame in the screenshot")
        return 1
    left, right = min(x for x, _ in red), max(x for x, _ in red)
    if narrow:
        failures = inside(rows, left, right)
        for failure in failures:
            print(failure)
        return 1 if failures else 0
    lines = int(sys.argv[2])
    top, bottom = min(y for _, y in red), max(y for _, y in red)
    cell_width = (right - left + 1) / 79
    cell_height = (bottom - top + 1) / lines
    failures = []
    # The double vertical lines: every pixel row from the top border to the
    # bottom one has frame colour in the first and in the last column.
    for name, first in (("left", left), ("right", right - int(cell_width) + 1)):
        columns = range(first, first + int(cell_width))
        gaps = [y for y in range(top, bottom + 1)
                if not any(near(rows[y][x], frame) for x in columns)]
        if gaps:
            failures.append(f"{name} frame line has a gap at pixel rows {gaps[:5]}")
    for check in sys.argv[3:]:
        row, column, count, hex_colour = check.split(",")
        row, column, count = int(row), int(column), int(count)
        colour = tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))
        x0, y0 = int(left + (column - 1) * cell_width), int(top + (row - 1) * cell_height)
        x1, y1 = int(x0 + count * cell_width), int(y0 + cell_height)
        if not any(near(rows[y][x], colour, 24) for y in range(y0, y1) for x in range(x0, x1)):
            failures.append(f"row {row}, columns {column}-{column + count - 1}: no #{hex_colour}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
