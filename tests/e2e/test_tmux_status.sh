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

check_status_screen() {
    local mode=$1 screen attributes
    wait_for_screen "│  █+░+    │░░" 20 || fail "$mode: status screen with a growing bar not shown"
    screen=$(screen_text)
    expect_equal "$mode: title box top" "┌$(printf '─%.0s' $(seq 78))┐" "$(sed -n 1p <<<"$screen")"
    expect_true "$mode: version in the title box" grep -q "^│ $version_text " <<<"$screen"
    expect_equal "$mode: backdrop" "$(printf '░%.0s' $(seq 80))" "$(sed -n 4p <<<"$screen")"
    expect_true "$mode: window title" grep -q "╒════════════ Scanning Files ═════════════╕" <<<"$screen"
    expect_true "$mode: last processed name" grep -qE "│      Last processed: F[0-9]+\.ZIP +│░░" <<<"$screen"
    expect_true "$mode: status line" grep -qE "^ESC-Abort +Node: 1 +TallyMan for sysops$" <<<"$screen"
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
expect_equal "escape: cursor visible" 1 "$(tmux_cmd display-message -p -t e2e '#{cursor_flag}')"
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
pkill -INT -x -P "$(cat "$scratch/strace.pid")" tallyman
expect_equal "SIGINT during a held scan: exit status" 130 "$(wait_for_exit 10)"
expect_true "SIGINT: screen cleared" bash -c '! grep -q "Scanning" <<<"$0"' "$(screen_text)"

finish
