#!/usr/bin/env bash
# The status screen on a real terminal while a scan is held: the sample board
# with 40,000 more entries, every catalogue read slowed down by strace.
# Characters and colours are read back from tmux; Escape and Ctrl-C end it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/tmux_lib.sh"
tmux_e2e_start "$1"

board="$scratch/board"
make_big_board "$examples/harbour-light.board" "$board"
slowly=$(slow_reads 250000)

# check_status_screen MODE [ROWS]: the terminal's rows; the status line is on the last.
check_status_screen() {
    local mode=$1 rows=${2:-25} screen attributes
    wait_for_screen "│  █+░+    │░░" 20 || fail "$mode: status screen with a growing bar not shown"
    screen=$(screen_text)
    expect_equal "$mode: title box top" "┌$(printf '─%.0s' $(seq 78))┐" "$(sed -n 1p <<<"$screen")"
    expect_true "$mode: version in the title box" grep -q "^│ $version_text " <<<"$screen"
    expect_equal "$mode: backdrop" "$(printf '░%.0s' $(seq 80))" "$(sed -n 4p <<<"$screen")"
    expect_true "$mode: window title" grep -q "╒════════════ Scanning Files ═════════════╕" <<<"$screen"
    expect_true "$mode: last processed name" grep -qE "│      Last processed: F[0-9]+\.ZIP +│░░" <<<"$screen"
    expect_true "$mode: status line on row $rows" grep -qE "^ESC-Abort +Node: 1 +TallyMan for sysops$" \
        <<<"$(sed -n "${rows}p" <<<"$screen")"
    # Where the window and its bar are, to compare between terminal sizes.
    grep -nE "Scanning Files|│  █+░+    │░░|Last processed" <<<"$screen" | cut -d: -f1 | xargs >"$scratch/$mode.rows"
    attributes=$(screen_with_attributes)
    echo "$attributes" >"$tmux_scratch/$mode.attributes"
}

tmux_start
run_in_pane "cd $board && $slowly $tallyman BULL"
check_status_screen colour
attributes=$(cat "$tmux_scratch/colour.attributes")
# Title box blue on cyan, key label red on light grey.
expect_true "colour: title box blue on cyan" grep -qE $'\e\\[([0-9]+;)*(34|46)[;m]' <<<"$(sed -n 1p <<<"$attributes")"
expect_true "colour: key label red" grep -qE $'\e\\[([0-9]+;)*31[;m]' <<<"$(tail -1 <<<"$attributes")"
expect_equal "colour: cursor hidden" 0 "$(tmux_cmd display-message -p -t e2e '#{cursor_flag}')"
tmux_cmd send-keys -t e2e Escape
expect_equal "escape: exit status" 1 "$(wait_for_exit 10)"
expect_true "escape: screen cleared" bash -c '! grep -q "Scanning" <<<"$0"' "$(screen_text)"
expect_equal "escape: the closing line" "Stopped; the old bulletins are kept." "$(screen_text | sed -n 1p)"
expect_equal "escape: cursor visible" 1 "$(tmux_cmd display-message -p -t e2e '#{cursor_flag}')"
tmux_stop

# The most common terminal, 80 x 24: rows 1 to 23 as on 80 x 25, the status
# line on row 24.
tmux_socket="tallyman-e2e-24-$$"
tmux_scratch=$(mktemp -d)
tmux_start 80 24
run_in_pane "cd $board && $slowly $tallyman BULL"
check_status_screen "80 x 24" 24
expect_equal "80 x 24: the window and the bar where 80 x 25 has them" "$(cat "$scratch/colour.rows")" \
    "$(cat "$scratch/80 x 24.rows")"
expect_true "80 x 24: the key label red on row 24" grep -qE $'\e\\[([0-9]+;)*31[;m]' \
    <<<"$(sed -n 24p "$tmux_scratch/80 x 24.attributes")"
tmux_cmd send-keys -t e2e Escape
expect_equal "80 x 24: escape" 1 "$(wait_for_exit 10)"
expect_equal "80 x 24: the closing line" "Stopped; the old bulletins are kept." "$(screen_text | sed -n 1p)"
tmux_stop

# Monochrome under NO_COLOR: attributes, no colour numbers; SIGINT ends a held scan.
tmux_socket="tallyman-e2e-mono-$$"
tmux_scratch=$(mktemp -d)
TMUX_EXTRA_ENV="NO_COLOR=1" tmux_start
run_in_pane "cd $board && sh -c 'echo \$\$ >$scratch/strace.pid; exec $slowly $tallyman BULL'"
check_status_screen mono
attributes=$(cat "$tmux_scratch/mono.attributes")
expect_true "mono: title box reverse" grep -qE $'\e\\[([0-9]+;)*7m' <<<"$(sed -n 1p <<<"$attributes")"
expect_true "mono: no colour numbers" bash -c '! grep -qE $'"'"'\e\[([0-9]+;)*(3[0-7]|4[0-7]|9[0-7])m'"'"' <<<"$0"' "$attributes"
# SIGINT to this TallyMan alone: a Ctrl-C key would reach strace as well.
kill -INT "$(pgrep -x -P "$(cat "$scratch/strace.pid")" tallyman)"
expect_equal "SIGINT during a held scan: exit status" 130 "$(wait_for_exit 10)"
expect_true "SIGINT: screen cleared" bash -c '! grep -q "Scanning" <<<"$0"' "$(screen_text)"

finish
