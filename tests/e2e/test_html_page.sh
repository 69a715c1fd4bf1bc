#!/usr/bin/env bash
# The sample board's bulletin as a web page, in a real browser: headless
# Chromium takes a screenshot, and the frame's vertical lines must run on
# from row to row without a gap while known cells show their colours. The
# page must also pass HTML Tidy without a warning.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"

browser=$(command -v chromium-headless-shell || command -v chromium || true)
if [ -z "$browser" ] || ! command -v tidy >/dev/null; then
    # CI installs both; elsewhere the test is skipped, and says so.
    [ "${CI:-}" = true ] && { echo "FAIL: no headless Chromium or tidy in CI"; exit 1; }
    echo "skipped: needs chromium-headless-shell (or chromium) and tidy"
    exit 77
fi

"$bin/make_board" "$examples/harbour-light.board" "$scratch/board" >/dev/null
(cd "$scratch/board" && "$tallyman" HARBOUR -q >/dev/null) || fail "the run on the sample board failed"
"$bin/tallyview" --html "$scratch/board/BULLETIN/HARBOUR.SCR" >"$scratch/page.html"
expect_status "tallyview --html" 0 $?
tidy -q -e "$scratch/page.html" >"$scratch/tidy" 2>&1
expect_status "HTML Tidy finds nothing" 0 $?
cat "$scratch/tidy" >&2

lines=$(grep -c $'\r' "$scratch/board/BULLETIN/HARBOUR.SCR")
"$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=820,480 \
    --user-data-dir="$scratch/profile" --screenshot="$scratch/shot.png" \
    "file://$scratch/page.html" >/dev/null 2>&1
expect_true "the browser took a screenshot" test -s "$scratch/shot.png"
# The title, the BBS name and an area name in their colours (white, light
# cyan, yellow), and a figure of the GRAND TOTAL row in white.
result=$(python3 "$here/check_screenshot.py" "$scratch/shot.png" "$lines" \
    2,3,17,FFFFFF 2,28,22,55FFFF 7,7,9,FFFF55 $((lines - 1)),38,6,FFFFFF 2>&1)
expect_equal "the bulletin on the screenshot" "" "$result"

finish
