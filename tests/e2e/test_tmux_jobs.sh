#!/usr/bin/env bash
# Job control on a real terminal (tmux, an interactive shell): a run in the
# background goes on to its end without stopping itself, quiet or with its
# status screen sent there by Ctrl-Z and bg; brought back with fg, the screen
# is drawn whole again. The terminal's modes are those from before. The scan
# is held by strace, each catalogue read slowed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/tmux_lib.sh"
tmux_e2e_start "$1"

board="$scratch/board"
make_big_board "$examples/harbour-light.board" "$board"
slowly=$(slow_reads 60000)
tmux_start
modes_before=$(terminal_modes)
type_line "cd $board"

# Each run is a subshell of its own, the job that Ctrl-Z, bg and fg act on;
# it notes the run's exit status when the run ends.
job() { echo "($slowly $tallyman BULL $1; echo \$? >$tmux_scratch/rc)"; }
bulletin_written() {
    expect_true "$1: the bulletin" grep -q "GRAND TOTAL" "$board/BULLETIN/BULL.BBS"
    rm -f "$board/BULLETIN/BULL.BBS"
}
not_stopped() {
    expect_true "$1: never stopped" bash -c '! grep -q "Stopped" <<<"$0"' "$(screen_text)"
}

type_line clear
rm -f "$tmux_scratch/rc"
type_line "$(job -q) &"
expect_equal "quiet in the background: exit status" 0 "$(wait_for_exit 60)"
not_stopped "quiet in the background"
bulletin_written "quiet in the background"
expect_equal "quiet in the background: terminal modes" "$modes_before" "$(terminal_modes)"

type_line clear
rm -f "$tmux_scratch/rc"
type_line "$(job "")"
wait_for_screen "Scanning Files" 20 || fail "ctrl-z, bg: the status screen not shown"
tmux_cmd send-keys -t e2e C-z
wait_for_screen "Stopped" 10 || fail "ctrl-z, bg: the job did not stop"
type_line bg
type_line clear
expect_equal "ctrl-z, bg: exit status without fg" 0 "$(wait_for_exit 60)"
bulletin_written "ctrl-z, bg"
expect_true "ctrl-z, bg: nothing drawn in the background" \
    bash -c '! grep -q "Scanning Files" <<<"$0"' "$(screen_text)"
expect_true "ctrl-z, bg: no closing line from the background" \
    bash -c '! grep -q "written in" <<<"$0"' "$(screen_text)"
expect_equal "ctrl-z, bg: terminal modes" "$modes_before" "$(terminal_modes)"

# Under stty tostop a background job that writes to the terminal is
# stopped: the run, sent there during the scan, writes no screen bytes, so
# it ends without fg.
type_line "stty tostop"
modes_tostop=$(terminal_modes)
type_line clear
rm -f "$tmux_scratch/rc"
type_line "$(job "")"
wait_for_screen "Scanning Files" 20 || fail "tostop: the status screen not shown"
tmux_cmd send-keys -t e2e C-z
wait_for_screen "Stopped" 10 || fail "tostop: the job did not stop"
type_line bg
type_line clear
expect_equal "tostop, ctrl-z, bg: exit status without fg" 0 "$(wait_for_exit 60)"
bulletin_written "tostop, ctrl-z, bg"
expect_equal "tostop: terminal modes" "$modes_tostop" "$(terminal_modes)"
type_line "stty -tostop"

type_line clear
rm -f "$tmux_scratch/rc"
type_line "$(job "")"
wait_for_screen "Scanning Files" 20 || fail "ctrl-z, fg: the status screen not shown"
tmux_cmd send-keys -t e2e C-z
wait_for_screen "Stopped" 10 || fail "ctrl-z, fg: the job did not stop"
type_line fg
wait_for_screen "Scanning Files" 10 || fail "ctrl-z, fg: the status screen not drawn again"
# The whole screen drawn again, over every line of the shell.
drawn_again() {
    local screen
    screen=$(screen_text)
    grep -qE "^┌─{78}┐$" <<<"$screen" && ! grep -qE "Stopped|^\$ " <<<"$screen"
}
wait_until 10 drawn_again
screen=$(screen_text)
expect_equal "ctrl-z, fg: the title box whole" "┌$(printf '─%.0s' $(seq 78))┐" "$(sed -n 1p <<<"$screen")"
expect_equal "ctrl-z, fg: the backdrop whole" "$(printf '░%.0s' $(seq 80))" "$(sed -n 4p <<<"$screen")"
expect_true "ctrl-z, fg: no line of the shell left" bash -c '! grep -qE "Stopped|^\\$ " <<<"$0"' "$screen"
expect_equal "ctrl-z, fg: exit status" 0 "$(wait_for_exit 60)"
bulletin_written "ctrl-z, fg"
expect_equal "ctrl-z, fg: terminal modes" "$modes_before" "$(terminal_modes)"

finish
