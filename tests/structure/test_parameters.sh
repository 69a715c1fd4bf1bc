#!/usr/bin/env bash
# No function of src/ takes more than five parameters: a stage takes the
# run's plan and the values it needs, and a longer list is a value of its
# own. clang-tidy counts them in every source and the headers it includes,
# from the build's compile commands.
#
#   bash tests/structure/test_parameters.sh BUILD-DIR
set -u
build=$1
src=$(cd "$(dirname "$0")/../../src" && pwd)
if [ ! -f "$build/compile_commands.json" ]; then
    echo "FAIL: no $build/compile_commands.json" >&2
    exit 1
fi
config='{CheckOptions: [{key: readability-function-size.ParameterThreshold, value: 5}]}'
out=$(mktemp)
trap 'rm -f "$out"' EXIT
run-clang-tidy -p "$build" -quiet -checks='-*,readability-function-size' \
    -config="$config" -header-filter='/(src|layers)/' -extra-arg=-Wno-unknown-warning-option \
    "$src/" >"$out" 2>&1
status=$?
found=$(sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -A1 'exceeds recommended size' | sort -u)
if [ -n "$found" ]; then
    echo "FAIL: a function with more than five parameters:" >&2
    echo "$found" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "FAIL: clang-tidy did not run through (status $status)" >&2
    exit 1
fi
echo "all checks passed"
