#!/usr/bin/env python3
"""Checks an Atom feed of new files as a reader takes it, and as RFC 4287
asks where a parser forgives: Debian's feedparser without complaint
(no bozo), the feed's and each entry's required elements, one id each,
dates in RFC 3339 with a zone, and the fields as the run wrote them.

    check_feed.py FEED BBS-NAME TITLE...

Each TITLE is an entry's expected title, the feed's order. Prints the id
of each entry, a line each, and exits 1 with the reasons for a fault."""
import re
import sys
import xml.etree.ElementTree as ElementTree

import feedparser

ATOM = "{http://www.w3.org/2005/Atom}"
RFC3339 = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?(Z|[+-]\d\d:\d\d)$")
CONTENT = re.compile(r"^\d+ KB, \d+ downloads?, in .+$")


def check_structure(path, faults):
    root = ElementTree.parse(path).getroot()
    if root.tag != ATOM + "feed":
        faults.append(f"the root is {root.tag}")
    for element, where in [(root, "the feed")] + [(e, "an entry") for e in root.findall(ATOM + "entry")]:
        for name in ("id", "title", "updated"):
            found = element.findall(ATOM + name)
            if len(found) != 1:
                faults.append(f"{where} has {len(found)} {name} elements")
        for name in ("updated", "published"):
            for date in element.findall(ATOM + name):
                if not RFC3339.match(date.text or ""):
                    faults.append(f"{where}'s {name} is not RFC 3339: {date.text!r}")
    if not root.findall(ATOM + "author/" + ATOM + "name"):
        faults.append("the feed has no author")
    return root


def main():
    path, bbs, titles = sys.argv[1], sys.argv[2], sys.argv[3:]
    faults = []
    check_structure(path, faults)
    feed = feedparser.parse(path)
    if feed.bozo:
        faults.append(f"feedparser: {feed.bozo_exception}")
    expected = {"title": f"{bbs}: new files", "author": bbs, "generator": "TallyMan"}
    for key, value in expected.items():
        if feed.feed.get(key) != value:
            faults.append(f"the feed's {key} is {feed.feed.get(key)!r}, not {value!r}")
    if not feed.feed.get("id", "").startswith("urn:uuid:"):
        faults.append(f"the feed's id is {feed.feed.get('id')!r}")
    if [entry.title for entry in feed.entries] != titles:
        faults.append(f"the titles are {[entry.title for entry in feed.entries]}")
    ids = [entry.id for entry in feed.entries]
    if len(set(ids)) != len(ids) or not all(i.startswith("urn:uuid:") for i in ids):
        faults.append(f"the ids are {ids}")
    for entry in feed.entries:
        if entry.published != entry.updated:
            faults.append(f"{entry.title}: published {entry.published}, updated {entry.updated}")
        if entry.content[0].type != "text/plain" or not CONTENT.match(entry.content[0].value):
            faults.append(f"{entry.title}: the content is {entry.content[0]}")
    dates = [entry.updated_parsed for entry in feed.entries]
    if dates != sorted(dates, reverse=True):
        faults.append("the entries are not the latest first")
    if faults:
        print("\n".join(faults))
        return 1
    print("\n".join(ids))
    return 0


if __name__ == "__main__":
    sys.exit(main())
