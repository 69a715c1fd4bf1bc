# A private tmux server with one 80 x 25 pane running a plain bash, for
# driving the real binary on a real terminal and reading back its screen.
tmux_socket="tallyman-e2e-$$"
tmux_scratch=$(mktemp -d)

# e2e_start for a script that drives tmux: its server is stopped at the end too.
tmux_e2e_start() {
    e2e_start "$1"
    trap 'tmux_stop; chmod -R u+rwx "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
}

tmux_cmd() { tmux -L "$tmux_socket" -f /dev/null "$@"; }

tmux_start() {
    local width=${1:-80} height=${2:-25}
    tmux_cmd new-session -d -x "$width" -y "$height" -s e2e \
        "env -i PATH=$PATH HOME=$tmux_scratch TERM=screen ${TMUX_EXTRA_ENV:-} PS1='$ ' bash --norc --noprofile"
    tmux_cmd set-option -g escape-time 0
    tmux_cmd set-option -g status off
    wait_for_screen '^\$' 10 || fail "tmux shell did not start"
}

tmux_stop() {
    tmux_cmd kill-server 2>/dev/null
    local i
    for ((i = 0; i < 40; i++)); do tmux_cmd has-session 2>/dev/null || break; sleep 0.05; done
    rm -rf "$tmux_scratch"
}

type_line() { tmux_cmd send-keys -t e2e -l "$1" && tmux_cmd send-keys -t e2e Enter; }

screen_text() { tmux_cmd capture-pane -t e2e -p; }
screen_with_attributes() { tmux_cmd capture-pane -t e2e -p -e; }

# Waits until the screen holds a line matching the pattern (grep -E).
wait_for_screen() {
    local pattern=$1 seconds=${2:-10} i
    for ((i = 0; i < seconds * 20; i++)); do
        screen_text | grep -qE "$pattern" && return 0
        sleep 0.05
    done
    return 1
}

# Waits until the command succeeds, looking every 50 ms.
wait_until() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 20; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# Runs a command in the pane; its exit status lands in $tmux_scratch/rc.
run_in_pane() {
    rm -f "$tmux_scratch/rc"
    type_line "$1; echo \$? >$tmux_scratch/rc"
}

# Waits for the command of run_in_pane to end and prints its exit status.
wait_for_exit() {
    local seconds=${1:-20} i
    for ((i = 0; i < seconds * 20; i++)); do
        if [ -s "$tmux_scratch/rc" ]; then
            cat "$tmux_scratch/rc"
            return 0
        fi
        sleep 0.05
    done
    echo timeout
}

terminal_modes() {
    rm -f "$tmux_scratch/stty"
    type_line "stty -g >$tmux_scratch/stty"
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$tmux_scratch/stty" ] && break
        sleep 0.05
    done
    cat "$tmux_scratch/stty"
}
