#!/usr/bin/env bash
# Only the sources of the two operating-system layers, src/terminal and
# src/files, include the operating system's headers (those of C, which end
# in .h); every other source, and their own headers, includes only the C++
# library and the project's layers.
set -u
src=$(cd "$(dirname "$0")/../../src" && pwd)
found=$(cd "$src" && grep -n '^#include <[^>]*\.h>' -r . | grep -v -E '^\./(terminal|files)/[^/]*\.cpp:')
if [ -n "$found" ]; then
    echo "FAIL: an operating system header outside the terminal's and the files' sources:" >&2
    echo "$found" >&2
    exit 1
fi
echo "all checks passed"
