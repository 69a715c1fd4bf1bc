#!/usr/bin/env python3
"""The chart as a browser draws it, at a width, with nothing clipped: the
page holds the SVG inline with its overflow visible, 40 pixels in from the
page's corner, so that whatever the chart draws outside its own frame shows
on the white page around it.

    chart_page.py page CHART WIDTH PAGE.html   writes the page
    chart_page.py check SHOT.png WIDTH         prints what is wrong, if anything"""
import re
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from check_screenshot import read_png  # noqa: E402

MARGIN = 40


def page(chart, width, out):
    svg = open(chart, encoding="utf-8").read()
    svg = re.sub(r"^<\?xml[^>]*>\s*", "", svg)
    height = width // 2
    svg = svg.replace('width="800" height="400"',
                      f'width="{width}" height="{height}" style="overflow:visible"', 1)
    with open(out, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html><html><head><meta charset="utf-8"></head>'
                '<body style="margin:0;background:#ffffff">'
                f'<div style="position:absolute;left:{MARGIN}px;top:{MARGIN}px">{svg}</div>'
                "</body></html>\n")


def check(shot, width):
    rows = read_png(shot)
    height = width // 2
    inside_x = range(MARGIN, MARGIN + width)
    inside_y = range(MARGIN, MARGIN + height)
    outside = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row)
               if p != (255, 255, 255) and not (x in inside_x and y in inside_y)]
    drawn = sum(1 for y in inside_y for x in inside_x
                if y < len(rows) and x < len(rows[0]) and rows[y][x] != (255, 255, 255))
    faults = []
    if outside:
        faults.append(f"{len(outside)} pixels drawn outside the frame, the first at {outside[0]}")
    if drawn < width:
        faults.append(f"only {drawn} pixels drawn inside the frame")
    print("\n".join(faults))


if __name__ == "__main__":
    if sys.argv[1] == "page":
        page(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    else:
        check(sys.argv[2], int(sys.argv[3]))
