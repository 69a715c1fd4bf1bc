#!/usr/bin/env bash
# The screens of a run on a real terminal (tmux): the writing window over the
# status screen while the bulletin is written slowly, the access-failure
# report, the screen after a normal end, and terminals larger and smaller
# than 80 x 25.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/tmux_lib.sh"
tmux_e2e_start "$1"

"$bin/make_board" "$here/fault.board" "$scratch/board" || { echo "make_board failed"; exit 1; }
board="$scratch/board"
slow_writing=$(slow_writes 300000)

new_pane() {
    tmux_stop
    tmux_socket="tallyman-e2e-screens-$$-$1x$2"
    tmux_scratch=$(mktemp -d)
    tmux_start "$1" "$2"
    modes_before=$(terminal_modes)
    type_line clear
}

new_pane 80 25
run_in_pane "cd $board && $slow_writing $tallyman HARBOUR"
wait_for_screen "│ +BULL.HARBOUR.BBS/.SCR +│" 30 || fail "writing window not shown"
screen=$(screen_text)
expect_true "writing window: top edge with its title" grep -q "╒═════════════════ Writing ═══════════════════╕" <<<"$screen"
expect_equal "writing window: bottom edge over the scanning window" \
    "░░░░░░░░░░░░░░░░╘═════════════════════════════════════════════╛░░░░░░░░░░░░░░░░░" \
    "$(sed -n 14p <<<"$screen")"
expect_true "writing window: shadow row keeps its characters" \
    grep -q "^░░░░░░░░░░░░░░░░░░╘═════════════════════════════════════════╛░░" <<<"$(sed -n 15p <<<"$screen")"
attributes=$(screen_with_attributes)
expect_true "writing window: shadow in dark grey" grep -qE $'\e\\[([0-9]+;)*90[;m]' <<<"$(sed -n 15p <<<"$attributes")"
expect_equal "normal end: exit status" 0 "$(wait_for_exit 60)"
expect_true "normal end: the screen is cleared" bash -c '! grep -q "[░═]" <<<"$0"' "$(screen_text)"
expect_equal "normal end: the closing line says what was written where" \
    "HARBOUR.SCR and HARBOUR.BBS written in BULL/: 1512 files in 2 areas" "$(screen_text | sed -n 1p)"
expect_equal "normal end: cursor visible" 1 "$(tmux_cmd display-message -p -t e2e '#{cursor_flag}')"
expect_equal "normal end: terminal modes restored" "$modes_before" "$(terminal_modes)"

# Escape while the bulletin is written: the old bulletins stay, nothing is left.
old_bulletins
type_line clear
run_in_pane "cd $board && $slow_writing $tallyman HARBOUR"
wait_for_screen "Writing" 30 || fail "escape: writing window not shown"
tmux_cmd send-keys -t e2e Escape
expect_equal "escape while writing: exit status" 1 "$(wait_for_exit 30)"
expect_true "escape while writing: screen cleared" bash -c '! grep -q "[░═]" <<<"$0"' "$(screen_text)"
expect_equal "escape while writing: the closing line" "Stopped; the old bulletins are kept." \
    "$(screen_text | sed -n 1p)"
expect_equal "escape while writing: cursor visible" 1 "$(tmux_cmd display-message -p -t e2e '#{cursor_flag}')"
expect_equal "escape while writing: terminal modes restored" "$modes_before" "$(terminal_modes)"
old_bulletins_intact "escape while writing"

mv "$board/ALLFILES.DAT" "$scratch/catalogue"
type_line clear
run_in_pane "cd $board && $tallyman HARBOUR"
wait_for_screen "<< Line 1020 , error 53 on accessing ALLFILES.DAT >>" 5 || fail "access-failure report not shown"
expect_equal "access failure: on row 2" "<< Line 1020 , error 53 on accessing ALLFILES.DAT >>" "$(screen_text | sed -n 2p)"
# The whole cleared screen is in the report's colours: tmux sets them on row 1.
expect_true "access failure: blinking" grep -qE $'\e\\[([0-9]+;)*5(;[0-9]+)*m' <<<"$(screen_with_attributes | sed -n 1,2p)"
sleep 3
expect_equal "access failure: still shown after 3 seconds" "" "$(cat "$tmux_scratch/rc" 2>/dev/null)"
expect_equal "access failure: exit status after the wait" 4 "$(wait_for_exit 15)"
expect_equal "access failure: after the wait, the report's line again, alone" \
    "<< Line 1020 , error 53 on accessing ALLFILES.DAT >>|\$" "$(screen_text | sed -n 1,2p | paste -sd '|')"
mv "$scratch/catalogue" "$board/ALLFILES.DAT"

# A larger terminal: the 80 x 25 screen at its top left.
new_pane 120 40
run_in_pane "cd $board && $slow_writing $tallyman HARBOUR"
wait_for_screen "Writing" 30 || fail "120 x 40: writing window not shown"
screen=$(screen_text)
expect_true "120 x 40: title box in columns 1 to 80" grep -qx "┌$(printf '─%.0s' $(seq 78))┐" <<<"$(sed -n 1p <<<"$screen")"
expect_true "120 x 40: status line on row 25" grep -q "^ESC-Abort" <<<"$(sed -n 25p <<<"$screen")"
expect_equal "120 x 40: exit status" 0 "$(wait_for_exit 60)"
expect_equal "120 x 40: terminal modes restored" "$modes_before" "$(terminal_modes)"

# A smaller terminal: lines only, nothing drawn by position.
new_pane 60 20
run_in_pane "cd $board && $tallyman HARBOUR; $tallyman a b"
expect_equal "60 x 20: exit status" 2 "$(wait_for_exit 20)"
screen=$(screen_text)
expect_true "60 x 20: no status screen" bash -c '! grep -q "[░═┌]" <<<"$0"' "$screen"
expect_true "60 x 20: version line" grep -q "^$version_text" <<<"$screen"
expect_true "60 x 20: error display" grep -q ">> Too many bulletin names <<" <<<"$screen"
expect_equal "60 x 20: terminal modes restored" "$modes_before" "$(terminal_modes)"

finish
