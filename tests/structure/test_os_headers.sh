#!/usr/bin/env bash
# Only src/platform's sources include the operating system's headers (those
# of C, which end in .h); every other source, and platform's own headers,
# includes only the C++ library and the project's layers.
set -u
src=$(cd "$(dirname "$0")/../../src" && pwd)
found=$(cd "$src" && grep -n '^#include <[^>]*\.h>' -r . | grep -v '^\./platform/[^/]*\.cpp:')
if [ -n "$found" ]; then
    echo "FAIL: an operating system header outside platform's sources:" >&2
    echo "$found" >&2
    exit 1
fi
echo "all checks passed"
