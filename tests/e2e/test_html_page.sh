#!/usr/bin/env bash
# The sample board's bulletin as a web page, in a real browser: headless
# Chromium takes a screenshot, and the frame's vertical lines must run on
# from row to row without a gap while known cells show their colours,
# whatever fonts the machine has (fontconfig limited to DejaVu Sans Mono,
# Liberation Mono, Noto Sans Mono, or no monospace font at all); on a
# phone's 390 px both side frames show, the table centred. The page must
# also pass HTML Tidy without a warning.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"

browser=$(command -v chromium-headless-shell || command -v chromium || true)
[ -n "$browser" ] || needs chromium-headless-shell
needs tidy

sample_bulletin
"$bin/tallyview" --html "$sample_scr" >"$scratch/page.html"
expect_status "tallyview --html" 0 $?
tidy -q -e "$scratch/page.html" >"$scratch/tidy" 2>&1
expect_status "HTML Tidy finds nothing" 0 $?
cat "$scratch/tidy" >&2

# When the bulletin was written: its modification time, in the local zone.
cp "$sample_scr" "$scratch/dated.scr"
touch -d '2026-12-24 09:39:15 UTC' "$scratch/dated.scr"
TZ=CET-1 "$bin/tallyview" --html "$scratch/dated.scr" >"$scratch/dated.html"
expect_equal "the page says when the bulletin was written" \
    '<p>Written <time datetime="2026-12-24T10:39:15+01:00">2026-12-24 10:39 +01:00</time></p>' \
    "$(grep '<time' "$scratch/dated.html")"

lines=$(grep -c $'\r' "$sample_scr")
# A screenshot of the page as a browser shows it with only FONT installed.
screenshot() {
    local font=$1 size=$2 shot=$3 fonts="$scratch/fonts-$(basename "$1")"
    mkdir -p "$fonts/files"
    ln -sf "$font" "$fonts/files/"
    printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
        "$fonts/files" "$fonts/cache" >"$fonts/fonts.conf"
    FONTCONFIG_FILE="$fonts/fonts.conf" "$browser" --headless --no-sandbox --disable-gpu \
        --hide-scrollbars --window-size="$size" --user-data-dir="$scratch/profile" \
        --screenshot="$shot" "file://$scratch/page.html" >/dev/null 2>&1
    expect_true "$(basename "$font"), $size: the browser took a screenshot" test -s "$shot"
}
truetype=/usr/share/fonts/truetype
for font in $truetype/dejavu/DejaVuSansMono.ttf $truetype/liberation/LiberationMono-Regular.ttf \
    $truetype/noto/NotoSansMono-Regular.ttf $truetype/dejavu/DejaVuSans.ttf; do
    if [ ! -f "$font" ]; then
        [ "${CI:-}" = true ] && fail "$font is missing in CI"
        continue
    fi
    screenshot "$font" 820,640 "$scratch/shot.png"
    # The title, the BBS name and an area name in their colours (white, light
    # cyan, yellow), and a figure of the GRAND TOTAL row in white.
    result=$(python3 "$here/check_screenshot.py" "$scratch/shot.png" "$lines" \
        2,3,17,FFFFFF 2,28,22,55FFFF 7,7,9,FFFF55 $((lines - 1)),38,6,FFFFFF 2>&1)
    expect_equal "with $(basename "$font") only: the bulletin on the screenshot" "" "$result"
done
screenshot $truetype/dejavu/DejaVuSans.ttf 390,844 "$scratch/phone.png"
expect_equal "on a phone: both side frames, centred" "" \
    "$(python3 "$here/check_screenshot.py" --inside "$scratch/phone.png" 2>&1)"

finish
