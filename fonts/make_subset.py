#!/usr/bin/env python3
"""Makes tallyman-cp437.woff2, the font that tallyview's web pages carry:
the 256 glyphs of code page 437 (as the terminal shows them) from DejaVu
Sans Mono, renamed as its licence asks of a modified font.

    python3 fonts/make_subset.py /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf

Needs fontTools and brotli (Debian: python3-fonttools, python3-brotli).
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

here = os.path.dirname(os.path.abspath(__file__))
family = "TallyMan CP437"


def cp437_glyphs():
    """The glyphs of the terminal's table, read from its source."""
    source = open(os.path.join(here, "..", "src", "core", "cp437.cpp"), encoding="utf-8").read()
    table = source[source.index("glyphs = {"):source.index("};", source.index("glyphs = {"))]
    texts = re.findall(r'"((?:[^"\\]|\\.)*)"', table)
    glyphs = set()
    for text in texts:
        text = re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m[1], 16)), text)
        glyphs.update(text.replace('\\"', '"').replace("\\\\", "\\"))
    return "".join(sorted(glyphs))


def main():
    font = TTFont(sys.argv[1])
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.hinting = False
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=cp437_glyphs())
    subsetter.subset(font)
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 3:
            record.string = family + " subset"
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
    font.flavor = "woff2"
    font.save(os.path.join(here, "tallyman-cp437.woff2"))


main()
