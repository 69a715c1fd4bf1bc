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
expect_equal "one point, the history's start" "1 1 0" "$(grep -c 'data-files=' "$board/board.svg") \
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
expect_equal "the figures as the bulletin writes them" \
    "<content type=\"text\">1.234 K-bytes, 56 downloads</content>" "$(grep -o '<content[^/]*/content>' "$board/new.atom" | tail -1)"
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
expect_equal "six days with a run, five with a day before" "6 5" \
    "$(grep -c 'data-files=' "$board/board.svg") $(grep -c 'data-gained=' "$board/board.svg")"
expect_equal "the JSON's runs: the last 7 days', oldest first" "2" \
    "$("$py" -c 'import json,sys; h=json.load(open(sys.argv[1]))["history"]; assert [r["time"] for r in h] == sorted(r["time"] for r in h); print(len(h))' "$board/new.json")"
for width in 800 390; do
    "$py" "$here/chart_page.py" page "$board/board.svg" "$width" "$scratch/chart.html"
    "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=900,500 \
        --user-data-dir="$scratch/profile" --screenshot="$scratch/chart.png" \
        "file://$scratch/chart.html" >/dev/null 2>&1
    expect_equal "drawn at $width pixels wide, within its frame" "" \
        "$("$py" "$here/chart_page.py" check "$scratch/chart.png" "$width")"
done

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

# Both need the history.
(cd "$board" && "$tallyman" NEW --feed=x.atom </dev/null >"$scratch/out" 2>&1)
expect_status "a feed without a history" 2 $?
expect_equal "says so" "1" "$(grep -c "option '--feed' needs --history=FILE" "$scratch/out")"
finish
