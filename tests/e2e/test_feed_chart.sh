#!/usr/bin/env bash
# The feed and the chart of a history on the sample board: the first run's
# empty feed and one-point chart; new files whose names need escaping and
# code page 437's letters, as Debian's feedparser and newsboat read them;
# ids the same on the next run and new for a file that went and came back;
# the chart's points against the history, drawn by Chromium within its
# frame at 800 and at 390 pixels wide; the JSON's runs; a feed or chart
# that cannot be written, found before the bulletins are replaced.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
needs sqlite3 xmllint newsboat
py=/usr/bin/python3  # Debian's, with its feedparser
browser=$(command -v chromium-headless-shell || command -v chromium || true)
[ -n "$browser" ] || needs chromium-headless-shell
export TZ=UTC
board="$scratch/board"
"$bin/make_board" "$examples/harbour-light.board" "$board" >/dev/null
run() { (cd "$board" && "$tallyman" "$@" -q --history=h.sqlite --feed=new.atom --chart=board.svg \
    --json=new.json </dev/null >"$scratch/out" 2>&1); }
age() { sqlite3 "$board/h.sqlite" "UPDATE runs SET time = time - $2 * 86400 WHERE run = $1"; }
catalogue() { { cat "$examples/harbour-light.board"; printf "$@"; } >"$scratch/day.board"
    "$bin/make_board" "$scratch/day.board" "$board" >/dev/null; }
feed_ids() { "$py" "$here/check_feed.py" "$board/new.atom" "Harbour Light BBS" "$@"; }
unread() { newsboat -u "$scratch/urls" -c "$scratch/cache.db" -C "$scratch/config" \
    -x reload print-unread 2>&1; }
echo "file://$board/new.atom" >"$scratch/urls"
: >"$scratch/config"

# The first run: no baseline, so no entry; the chart's one point says when
# the history starts; the JSON's runs are this one.
run NEW --top=new
expect_status "the first run" 0 $?
expect_equal "well-formed" "" "$(xmllint --noout "$board/new.atom" "$board/board.svg" 2>&1)"
expect_equal "no entry in the first run's feed" "" "$(feed_ids)"
expect_equal "one point, the history's start" "1 1 1" "$(grep -c 'data-files=' "$board/board.svg") \
$(grep -c "History starts $(date -u +%Y-%m-%d)" "$board/board.svg") $(grep -c 'data-gained=' "$board/board.svg")"
expect_equal "the JSON's runs: this one" "1 311" \
    "$("$py" -c 'import json,sys; h=json.load(open(sys.argv[1]))["history"]; print(len(h), h[-1]["files"])' "$board/new.json")"
age 1 30

# Uploads whose names the feed must escape, and one in code page 437
# (0x81, u with diaeresis), 20 days ago; the feed against the first run.
uploads='entry 12 1234 56 A&B<C>.ZIP\nentry 9 3 2 Q"IT'"'"'S.TXT\n'
catalogue "$uploads"'entry 12 7 1 M\x81SIK.ZIP\n'
run NEW --top=new --since=25
expect_status "the uploads" 0 $?
titles=("MüSIK.ZIP in Sysop Uploads (new)" "Q\"IT'S.TXT in Text Files and E-Zines" "A&B<C>.ZIP in Sysop Uploads (new)")
expect_equal "feedparser reads them, the last in the catalogue first" 3 "$(feed_ids "${titles[@]}" | wc -l)"
expect_equal "the figures as the web reads them" \
    "<content type=\"text\">1234 KB, 56 downloads, in Sysop Uploads (new)</content>" "$(grep -o '<content[^/]*/content>' "$board/new.atom" | tail -1)"
expect_equal "no address given, no link" 0 "$(grep -c '<link' "$board/new.atom")"
age 2 20
# The same catalogue 15 and 12 days ago: dated by the run they first
# appeared in, under the same ids, so that newsboat finds nothing new.
run NEW --top=new --since=25
first_ids=$(feed_ids "${titles[@]}")
expect_equal "dated by the run they first appeared in" 3 \
    "$(grep -c "<updated>$(date -u -d @"$(sqlite3 "$board/h.sqlite" 'SELECT time FROM runs WHERE run = 2')" +%Y-%m-%dT%H:%M:%SZ)</updated>" "$board/new.atom")"
expect_equal "newsboat reads three new files" "3 unread articles" "$(unread)"
expect_equal "newsboat's titles" "$(printf '%s\n' "${titles[@]}" | sort)" \
    "$(sqlite3 "$scratch/cache.db" 'SELECT title FROM rss_item' | sort)"
age 3 15
run NEW --top=new --since=25
expect_equal "the same ids on the next run" "$first_ids" "$(feed_ids "${titles[@]}")"
expect_equal "so newsboat finds nothing new: the three still unread" "3 unread articles 3" \
    "$(unread) $(sqlite3 "$scratch/cache.db" 'SELECT count(*) FROM rss_item')"
age 4 12

# MüSIK.ZIP gone 10 days ago, back today: against the run without it, it
# is new, dated today, under an id of its own; the others are not new.
catalogue "$uploads"
run NEW --top=new
age 5 10
catalogue "$uploads"'entry 12 7 1 M\x81SIK.ZIP\n'
run NEW --top=new
back_id=$(feed_ids "${titles[0]}")
expect_status "back" 0 $?
expect_true "a file that came back has a new id" test -n "$back_id" -a "$back_id" != "$(echo "$first_ids" | head -1)"
run NEW --top=new
expect_equal "and keeps it on the next run" "$back_id" "$(feed_ids "${titles[0]}")"

# The chart's points against the history; the JSON's runs of the last 7 days.
expect_equal "the chart's points are the history's days" "" "$("$py" "$here/check_chart.py" "$board/board.svg" "$board/h.sqlite")"
expect_equal "six days with a run, a gain on each" "6 6" \
    "$(grep -c 'data-files=' "$board/board.svg") $(grep -c 'data-gained=' "$board/board.svg")"
expect_equal "the JSON's runs: the last 7 days', oldest first" "2" \
    "$("$py" -c 'import json,sys; h=json.load(open(sys.argv[1]))["history"]; assert [r["time"] for r in h] == sorted(r["time"] for r in h); print(len(h))' "$board/new.json")"
for width in 800 390; do
    "$py" "$here/chart_page.py" page "$board/board.svg" "$width" "$scratch/chart.html"
    chromium_flags=(--headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=900,760
        --user-data-dir="$scratch/profile")
    "$browser" "${chromium_flags[@]}" --screenshot="$scratch/chart.png" \
        "file://$scratch/chart.html" >/dev/null 2>&1
    "$browser" "${chromium_flags[@]}" --dump-dom "file://$scratch/chart.html" >"$scratch/chart.dom" 2>/dev/null
    expect_equal "drawn at $width pixels wide, its text 11 pixels or more, within its frame" "ok" \
        "$("$py" "$here/chart_page.py" check "$scratch/chart.png" "$width" "$scratch/chart.dom")"
done

# The chart's days are the bulletins' own, in their zone: a zone 13 hours
# from UTC, on the side where today's date is another than UTC's.
zone=$([ "$(date -u +%H)" -lt 12 ] && echo XYZ+13 || echo XYZ-13)
(cd "$board" && TZ=$zone "$tallyman" NEW --top=new -q --history=h.sqlite --chart=local.svg \
    </dev/null >"$scratch/out" 2>&1)
expect_equal "the chart's last day is the local one, not UTC's $(date -u +%F)" "$(TZ=$zone date +%F)" \
    "$(grep -o '>[0-9-]\{10\}</text>' "$board/local.svg" | tail -1 | sed 's/^>\(.*\)<\/text>$/\1/')"

# With the feed's and the page's addresses: the feed links to itself, and
# each entry to its row on the page that tallyview makes of the bulletin;
# feedparser and newsboat take the page's address as the entry's link.
page=https://bbs.example/files/new.html
run NEW --top=new --since=25 --rows=2 --feed-url=https://bbs.example/new.atom --link=$page
expect_status "with the addresses" 0 $?
"$bin/tallyview" --html "$board/BULLETIN/NEW.SCR" >"$scratch/new.html"
expect_equal "each entry's link is its row on the page, or the page" "ok" "$("$py" - "$board/new.atom" "$scratch/new.html" "$page" <<'PY'
import re, sys, html
import feedparser
feed = feedparser.parse(sys.argv[1])
page = open(sys.argv[2], encoding="utf-8").read()
assert not feed.bozo, feed.bozo_exception
assert [l.href for l in feed.feed.links if l.rel == "self"] == ["https://bbs.example/new.atom"], feed.feed.links
assert feed.feed.link == sys.argv[3], feed.feed.link
rows = 0
for entry in feed.entries:
    address, _, fragment = entry.link.partition("#")
    assert address == sys.argv[3], entry.link
    if not fragment:
        continue
    rows += 1
    line = re.search(r'<span id="%s">(.*?)</span>\n' % fragment, page)
    assert line, fragment
    name = entry.title.split(" in ")[0]
    assert name in html.unescape(re.sub("<[^>]*>", "", line.group(1))), (name, line.group(1))
assert rows == 2, rows
print("ok")
PY
)"
expect_equal "newsboat's links" "$page" "$(newsboat -u "$scratch/urls" -c "$scratch/cache.db" -C "$scratch/config" -x reload >/dev/null 2>&1
    sqlite3 "$scratch/cache.db" "SELECT DISTINCT substr(url, 1, instr(url || '#', '#') - 1) FROM rss_item")"
expect_equal "newsboat's links to the rows" 2 "$(sqlite3 "$scratch/cache.db" "SELECT count(*) FROM rss_item WHERE url LIKE '%#line-%'")"

# A feed whose folder is missing and a chart that is a FIFO fail before the
# bulletins are replaced: exit 4, the old pair and feed, no run recorded.
cp "$board/BULLETIN/NEW.SCR" "$board/new.atom" "$scratch/"
runs=$(sqlite3 "$board/h.sqlite" 'SELECT count(*) FROM runs')
mkfifo "$board/fifo.svg"
for outputs in "--feed=missing/new.atom --chart=board.svg" "--feed=new.atom --chart=fifo.svg"; do
    # shellcheck disable=SC2086 # two options
    (cd "$board" && "$tallyman" NEW -q --history=h.sqlite $outputs </dev/null >"$scratch/out" 2>&1)
    expect_status "$outputs" 4 $?
    expect_equal "$outputs: reported" 1 "$(grep -c "<< Line 1260 , error 7[56] on accessing" "$scratch/out")"
    expect_true "$outputs: the old bulletin" cmp -s "$board/BULLETIN/NEW.SCR" "$scratch/NEW.SCR"
    expect_true "$outputs: the old feed" cmp -s "$board/new.atom" "$scratch/new.atom"
    expect_equal "$outputs: no run recorded" "$runs" "$(sqlite3 "$board/h.sqlite" 'SELECT count(*) FROM runs')"
done

# Both need the history; the addresses need the feed, and an address of the web.
for case in "--feed=x.atom|option '--feed' needs --history=FILE" \
    "--history=h.sqlite --link=https://a.example/|option '--link' needs --feed=FILE" \
    "--history=h.sqlite --feed=x.atom --feed-url=ftp://a.example/x|is given 'ftp://a.example/x', which is not an http or https address" \
    "--history=h.sqlite --feed=x.atom --link=https://a.example/#top|which is not an http or https address without a fragment"; do
    # shellcheck disable=SC2086 # the options
    (cd "$board" && "$tallyman" NEW ${case%%|*} </dev/null >"$scratch/out" 2>&1)
    expect_status "${case%%|*}" 2 $?
    expect_equal "${case%%|*}: says so" "1" "$(grep -c -F "${case#*|}" "$scratch/out")"
done
finish
