#!/usr/bin/env bash
# A layer sees only the layers it names: a source of the layer that
# includes a header of any other layer does not compile with the layer's
# include folder. Each row is a layer, a header, and whether it compiles.
#   test_layer_includes.sh COMPILER LAYERS_FOLDER
set -u
compiler=$1
layers=$2
failures=0
while read -r layer header compiles; do
    if printf '#include "%s"\n' "$header" |
        "$compiler" -std=c++20 -fsyntax-only -I "$layers/$layer" -x c++ - 2>/dev/null; then
        result=yes
    else
        result=no
    fi
    if [ "$result" != "$compiles" ]; then
        echo "FAIL: $layer including $header: compiles $result, should be $compiles" >&2
        failures=$((failures + 1))
    fi
done <<'ROWS'
screens host/scan_progress.h yes
screens files/read_only_file.h no
screens ansi/frame_renderer.h no
screens terminal/ansi_terminal.h no
host files/read_only_file.h yes
host terminal/signals.h no
host console/console.h no
bulletin terminal/system_clock.h no
bulletin codes/display_codes.h yes
figures terminal/standard_descriptors.h no
viewer ansi/frame_renderer.h yes
viewer files/small_file.h no
viewer host/catalogue.h no
files console/devices.h no
ansi terminal/ansi_terminal.h no
console ansi/frame_renderer.h no
core console/screen.h no
ROWS
[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
