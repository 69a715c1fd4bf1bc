#!/usr/bin/env python3
"""The chart as a browser draws it at a width, scaled to its container,
with nothing clipped: the page holds the SVG inline at that width (its
height by its own aspect), its overflow visible, 40 pixels in from the
page's corner, so that whatever the chart draws outside its own frame
shows on the white page around it. A script on the page measures each
text as drawn and leaves what it found in the page, for --dump-dom.

    chart_page.py page CHART WIDTH PAGE.html   writes the page
    chart_page.py check SHOT.png WIDTH DOM     prints what is wrong, or ok"""
import json
import re
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from check_screenshot import read_png  # noqa: E402

MARGIN = 40
SMALLEST_TEXT = 11  # CSS pixels

MEASURE = """<script>
window.addEventListener("load", () => {
  const svg = document.querySelector("svg");
  const box = svg.getBoundingClientRect();
  const scale = box.width / svg.viewBox.baseVal.width;
  const found = {width: box.width, height: box.height, smallest: 1e9, outside: []};
  for (const text of svg.querySelectorAll("text")) {
    found.smallest = Math.min(found.smallest, parseFloat(getComputedStyle(text).fontSize) * scale);
    const r = text.getBoundingClientRect();
    if (r.left < box.left - 0.5 || r.right > box.right + 0.5 ||
        r.top < box.top - 0.5 || r.bottom > box.bottom + 0.5) found.outside.push(text.textContent);
  }
  document.getElementById("measured").textContent = JSON.stringify(found);
});
</script>"""


def page(chart, width, out):
    svg = open(chart, encoding="utf-8").read()
    svg = re.sub(r"^<\?xml[^>]*>\s*", "", svg)
    if re.search(r"<svg[^>]* (width|height)=", svg):
        sys.exit("the chart has a fixed size")
    svg = svg.replace("<svg ", '<svg style="display:block;overflow:visible" ', 1)
    with open(out, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html><html><head><meta charset="utf-8"></head>'
                '<body style="margin:0;background:#ffffff">'
                f'<div style="position:absolute;left:{MARGIN}px;top:{MARGIN}px;width:{width}px">'
                f'{svg}</div><pre id="measured" hidden></pre>{MEASURE}'
                "</body></html>\n")


def check(shot, width, dom):
    found = re.search(r'<pre id="measured" hidden="">(.*?)</pre>', open(dom, encoding="utf-8").read())
    faults = []
    if not found:
        print("the page measured nothing")
        return
    measured = json.loads(found.group(1).replace("&quot;", '"').replace("&amp;", "&"))
    if abs(measured["width"] - width) > 0.5:
        faults.append(f"drawn {measured['width']} pixels wide, not {width}")
    if measured["smallest"] < SMALLEST_TEXT:
        faults.append(f"a text of {measured['smallest']:.1f} pixels, under {SMALLEST_TEXT}")
    if measured["outside"]:
        faults.append(f"texts outside the frame: {measured['outside']}")
    height = round(measured["height"])
    rows = read_png(shot)
    inside_x = range(MARGIN, MARGIN + width)
    inside_y = range(MARGIN, MARGIN + height)
    outside = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row)
               if p != (255, 255, 255) and not (x in inside_x and y in inside_y)]
    drawn = sum(1 for y in inside_y for x in inside_x
                if y < len(rows) and x < len(rows[0]) and rows[y][x] != (255, 255, 255))
    if outside:
        faults.append(f"{len(outside)} pixels drawn outside the frame, the first at {outside[0]}")
    if drawn < width:
        faults.append(f"only {drawn} pixels drawn inside the frame")
    print("\n".join(faults) if faults else "ok")


if __name__ == "__main__":
    if sys.argv[1] == "page":
        page(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    else:
        check(sys.argv[2], int(sys.argv[3]), sys.argv[4])
