#!/usr/bin/env bash
# A run on a real terminal (tmux) as a host meets it: Escape pressed with
# another key, SIGQUIT while the bulletin is written, a terminal resized
# during the scan, and a slow disk whose flush keeps the run waiting.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/tmux_lib.sh"
tmux_e2e_start "$1"

board="$scratch/board"
make_big_board "$here/fault.board" "$board"
slow_scan=$(slow_reads 250000)
slow_writing=$(slow_writes 300000)
slow_flush="$traced -e trace=fsync -e inject=fsync:delay_enter=4000000"

# Runs TallyMan in the pane under `slow`; its pid can then be had from tallyman_pid.
run_slowly() {
    rm -f "$scratch/pid"
    run_in_pane "cd $board && sh -c 'echo \$\$ >$scratch/pid; exec $1 $tallyman HARBOUR'"
    for ((i = 0; i < 200; i++)); do [ -s "$scratch/pid" ] && break; sleep 0.05; done
}
tallyman_pid() { pgrep -x -P "$(cat "$scratch/pid")" tallyman; }

tmux_start
modes_before=$(terminal_modes)

# Escape, and another key before the next once-a-second check: both are read
# together, and the Escape still aborts. One send-keys writes both at once.
old_bulletins
type_line clear
run_slowly "$slow_scan"
wait_for_screen "│  █+░+    │░░" 20 || fail "escape and x: status screen not shown"
tmux_cmd send-keys -t e2e Escape x
expect_equal "escape and x: exit status" 1 "$(wait_for_exit 20)"
old_bulletins_intact "escape and x"

# A terminal made smaller and then large again during the scan is drawn anew.
# The run's look at the size of 23 rows is waited for in its system calls.
type_line clear
resize_scan=${slow_scan/-o \/dev\/null/-o $scratch/resize.trace}
run_slowly "${resize_scan/trace=read,preadv2/trace=read,preadv2,ioctl}"
wait_for_screen "^ESC-Abort" 20 || fail "resize: status screen not shown"
tmux_cmd resize-window -t e2e -x 80 -y 23
wait_for_line "TIOCGWINSZ, \{ws_row=23" "$scratch/resize.trace" || fail "resize: the run did not look at the size"
tmux_cmd resize-window -t e2e -x 80 -y 25
wait_for_screen "^ESC-Abort +Node: 1 +TallyMan for sysops$" 10 || fail "resize: row 25 not drawn again"
expect_true "resize: the title box is whole" grep -qx "┌$(printf '─%.0s' $(seq 78))┐" <<<"$(screen_text | sed -n 1p)"
kill -INT "$(tallyman_pid)"
expect_equal "resize: SIGINT ends the run" 130 "$(wait_for_exit 20)"

# SIGQUIT (Ctrl-\) while the bulletin is written ends the run as SIGINT does.
old_bulletins
type_line clear
run_slowly "$slow_writing"
wait_for_screen "Writing" 60 || fail "SIGQUIT: writing window not shown"
kill -QUIT "$(tallyman_pid)"
expect_equal "SIGQUIT while writing: exit status" 131 "$(wait_for_exit 30)"
expect_true "SIGQUIT while writing: screen cleared" bash -c '! grep -q "[░═]" <<<"$0"' "$(screen_text)"
expect_equal "SIGQUIT while writing: cursor visible" 1 "$(tmux_cmd display-message -p -t e2e '#{cursor_flag}')"
expect_equal "SIGQUIT while writing: terminal modes restored" "$modes_before" "$(terminal_modes)"
old_bulletins_intact "SIGQUIT while writing"

# A slow flush (a USB stick, a network share): while it waits, the screen
# shows the whole writing window.
type_line clear
run_slowly "$slow_flush"
wait_for_screen "│ +BULL.HARBOUR.BBS/.SCR +│" 3 || fail "slow flush: writing window not shown while the flush waits"
screen=$(screen_text)
expect_true "slow flush: writing window's top edge" grep -q "╒═════════════════ Writing ═══════════════════╕" <<<"$screen"
expect_true "slow flush: writing window's bottom edge" grep -q "╘═════════════════════════════════════════════╛" <<<"$screen"
expect_equal "slow flush: exit status" 0 "$(wait_for_exit 30)"

finish
