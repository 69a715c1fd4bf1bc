#!/usr/bin/env bash
# The layers as HACKING.md draws them, in its list and in its table, are the
# layers of the build (CMakeLists.txt), each with the same uses; each step
# of its tour names a file that is there and a function or type in it; each
# of the history's words is a word of src/history.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
exec python3 - "$root/CMakeLists.txt" "$root/HACKING.md" <<'PYTHON'
import re
import sys

build_text, hacking = (open(path).read() for path in sys.argv[1:3])
build = {}
for name, uses in re.findall(r"^tallyman_layer\((\w+)(?: DEPENDS ([\w ]+))?\)", build_text, re.M):
    build[name] = set(uses.split())
for name, uses in re.findall(r"^tallyman_program\((\w+) \S+ DEPENDS ([\w ]+)\)", build_text, re.M):
    build["main: " + name] = set(uses.split())


def uses_of(text):
    text = text.strip()
    return set() if text in ("(nothing)", "nothing") else {u.strip("` ") for u in text.split(",")}


block = hacking.split("## The layers", 1)[1].split("```")[1]
drawn = {}
for line in block.splitlines():
    program = re.match(r"^.*?(\w+): (.*)$", line)
    layer = re.match(r"^  (\w+) .*-> (.*)$", line)
    if program and program.group(1) in ("tallyman", "tallyview"):
        drawn["main: " + program.group(1)] = uses_of(program.group(2))
    elif layer:
        drawn[layer.group(1)] = uses_of(layer.group(2))

table = {}
for name, uses in re.findall(r"^\| `(\w+)` \|.*\| ([^|]*) \|$", hacking, re.M):
    if name != "main":
        table[name] = uses_of(uses)
layers = {name: uses for name, uses in build.items() if not name.startswith("main")}

failures = []
for where, written, truth in (("list", drawn, build), ("table", table, layers)):
    for name in sorted(set(written) | set(truth)):
        if written.get(name) != truth.get(name):
            failures.append(f"{name} uses {sorted(truth.get(name, []))} in the build, "
                            f"{sorted(written.get(name, []))} in the {where}")
root = sys.argv[1].rsplit("/", 1)[0]
tour = hacking.split("## A tour of two runs", 1)[1].split("\n## ", 1)[0]
steps = re.findall(r"^\d+\. `([^`]+)` `(\w+)`", tour, re.M)
if len(steps) < 20:
    failures.append(f"the tour has {len(steps)} steps that name a file and a function")
for path, name in steps:
    try:
        text = open(f"{root}/{path}").read()
    except OSError:
        failures.append(f"the tour's {path} is not there")
        continue
    if not re.search(rf"\b{name}\b", text):
        failures.append(f"the tour's {path} has no {name}")

import glob
history = "\n".join(open(f).read() for f in glob.glob(f"{root}/src/history/*"))
words = hacking.split("## The history's words", 1)[1].split("\n## ", 1)[0]
terms = re.findall(r"^- \*\*([^*]+)\*\*:", words, re.M)
if not terms:
    failures.append("the history's words are not there")
for term in terms:
    pattern = r"[ _]".join(re.escape(part) for part in term.split())
    if not re.search(rf"\b{pattern}\b", history, re.I):
        failures.append(f"the history's word '{term}' is not a word of src/history")

for failure in failures:
    print("FAIL: HACKING.md:", failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("all checks passed")
PYTHON
