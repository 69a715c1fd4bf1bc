#!/usr/bin/env bash
# The real binary on a real terminal (tmux, 80 x 25): the usage screen, a
# command-line error with its blinking line and wait, Escape during the wait,
# and the terminal as usable afterwards as before.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/tmux_lib.sh"
tmux_e2e_start "$1"

tmux_start
modes_before=$(terminal_modes)
type_line clear

run_in_pane "$tallyman"
expect_equal "usage: exit status" 0 "$(wait_for_exit)"
screen=$(screen_text)
expect_true "usage: version line" grep -qxF "$version" <<<"$screen"
expect_true "usage: last explanation" grep -qx -- "-q          Keep Quiet, don't do any fancy screenwriting." <<<"$screen"

type_line clear
run_in_pane "$tallyman a b"
wait_for_screen "Too many bulletin names" 5 || fail "error display not shown"
sleep 1
expect_equal "error: still waiting after a second" "" "$(cat "$tmux_scratch/rc" 2>/dev/null)"
attributes=$(screen_with_attributes)
error_line=$(grep "Too many bulletin names" <<<"$attributes")
expect_true "error: blinking line ($error_line)" grep -qE $'\e\\[([0-9]+;)*5(;[0-9]+)*m' <<<"$error_line"
expect_true "error: echoed tail" grep -qx "COMMAND LINE: A B" <<<"$(screen_text)"
expect_equal "error: exit status after the wait" 2 "$(wait_for_exit 15)"
expect_equal "error: terminal modes restored" "$modes_before" "$(terminal_modes)"

type_line clear
run_in_pane "$tallyman a b"
wait_for_screen "Too many bulletin names" 5 || fail "error display not shown before Escape"
tmux_cmd send-keys -t e2e Escape
expect_equal "escape: exit status" 1 "$(wait_for_exit 5)"
expect_true "escape: the screen was cleared" bash -c '! grep -q "Too many" <<<"$0"' "$(screen_text)"
expect_equal "escape: cursor visible" 1 "$(tmux_cmd display-message -p -t e2e '#{cursor_flag}')"
expect_equal "escape: terminal modes restored" "$modes_before" "$(terminal_modes)"

# Ctrl-Z gives the terminal back before the stop; fg lets the wait run on.
type_line clear
type_line "$tallyman a b"
wait_for_screen "Too many bulletin names" 5 || fail "error display not shown before Ctrl-Z"
tmux_cmd send-keys -t e2e C-z
wait_for_screen "Stopped" 5 || fail "ctrl-z: the job did not stop"
expect_equal "ctrl-z: terminal modes given back" "$modes_before" "$(terminal_modes)"
run_in_pane fg
expect_equal "ctrl-z: exit status after fg" 2 "$(wait_for_exit 20)"
expect_equal "ctrl-z: terminal modes restored at the end" "$modes_before" "$(terminal_modes)"

# An arrow key is not Escape: the wait runs its course.
type_line clear
run_in_pane "$tallyman a b"
wait_for_screen "Too many bulletin names" 5 || fail "error display not shown before the arrow key"
tmux_cmd send-keys -t e2e Up
sleep 2
expect_equal "arrow key: still waiting" "" "$(cat "$tmux_scratch/rc" 2>/dev/null)"
expect_equal "arrow key: exit status" 2 "$(wait_for_exit 15)"

# Ctrl-C ends the run like Escape, with 128 + 2.
type_line clear
run_in_pane "$tallyman a b"
wait_for_screen "Too many bulletin names" 5 || fail "error display not shown before Ctrl-C"
tmux_cmd send-keys -t e2e C-c
expect_equal "ctrl-c: exit status" 130 "$(wait_for_exit 5)"
expect_equal "ctrl-c: terminal modes restored" "$modes_before" "$(terminal_modes)"

finish
