#!/usr/bin/env bash
# The history's answers as a sysop means them, through the binary: a file
# deleted and uploaded again, moved, put over in a new version, one of two
# of a name gone, a catalogue from a backup, a daily timer's jitter, empty
# and cut lists (history_scenarios.py holds the table).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
py=/usr/bin/python3  # Debian's, whose sqlite3 module dates the runs back
expect_equal "every scenario's lists and gains" "ok" \
    "$("$py" "$here/history_scenarios.py" "$tallyman" "$bin/make_board" "$examples/harbour-light.board" "$scratch")"
finish
