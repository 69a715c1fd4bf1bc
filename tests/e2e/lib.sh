# Small assertions for the end-to-end scripts; each failure is counted and
# reported, and finish exits non-zero if there was any.
failures=0
# The scripts match UTF-8 text (box characters, code page 437 letters)
# whatever the locale they are started in: with LANG unset, as under env -i
# or in a bare chroot, grep would take "█+" for its last byte repeated.
export LC_ALL=C.UTF-8
# The version line as the program prints it, from the program's own texts.
product_text() {
    sed -n "s/.*$1 = \"\(.*\)\";/\1/p" "$(dirname "${BASH_SOURCE[0]}")/../../src/core/product.h"
}
version_text=$(product_text versionText)
version="$version_text, $(product_text makerNotice)"
version_number=${version_text##* }

# The project's folders: the sample board's description in examples, the
# worked example in data.
examples=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../examples" && pwd)
data=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)

# strace, to make a fault land where it should. LeakSanitizer cannot run
# under ptrace: without detect_leaks=0 the sanitizer build fails at its exit.
traced="env ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null"
# A command prefix that delays each read of the catalogue (exit) or each
# write (entry) by that many microseconds.
slow_reads() { echo "$traced -e trace=read,preadv2 -e inject=read,preadv2:delay_exit=$1"; }
slow_writes() { echo "$traced -e trace=write -e inject=write:delay_enter=$1"; }

# For a script run on one binary: tallyman (its absolute path), bin (its
# build directory, with make_board and tallyview) and scratch (a folder
# removed at the end, whatever permissions the script left in it).
e2e_start() {
    tallyman=$(realpath "$1")
    bin=$(dirname "$tallyman")
    scratch=$(mktemp -d)
    chmod 755 "$scratch"
    trap 'chmod -R u+rwx "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
}

# The board of a description with 40,000 more entries: a scan long enough to
# act on while strace slows it down.
make_big_board() {
    { cat "$1"; echo "generate 40000 7"; } >"$scratch/big.board"
    "$bin/make_board" "$scratch/big.board" "$2" >/dev/null || { echo "make_board failed"; exit 1; }
}

# Every file of a bulletin directory: a run that has ended leaves no lock.
bulletin_files() { (cd "$1" && ls -A | xargs); }

# The bulletins of a last run in $board/BULL, which a run that ends early
# must leave as they are: old_bulletins_intact ROW checks that it did.
old_bulletins() {
    printf 'old colour bulletin\r\n' >"$board/BULL/HARBOUR.SCR"
    printf 'old plain bulletin\r\n' >"$board/BULL/HARBOUR.BBS"
}
old_bulletins_intact() {
    local row=$1
    expect_equal "$row: old .SCR" $'old colour bulletin\r' "$(cat "$board/BULL/HARBOUR.SCR")"
    expect_equal "$row: old .BBS" $'old plain bulletin\r' "$(cat "$board/BULL/HARBOUR.BBS")"
    expect_equal "$row: nothing left behind" "HARBOUR.BBS HARBOUR.SCR" "$(bulletin_files "$board/BULL")"
}
# $board afresh, a copy of $scratch/pristine with the old bulletins.
fresh_board() {
    chmod -R u+rwx "$board" 2>/dev/null
    rm -rf "$board"
    cp -a "$scratch/pristine" "$board"
    old_bulletins
}

# Skips the script (status 77) unless each command is there; CI installs
# them all, so there it fails instead.
needs() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        [ "${CI:-}" = true ] && { echo "FAIL: $tool is missing in CI"; exit 1; }
        echo "skipped: needs $tool"
        exit 77
    done
}

# The sample board in $scratch/board, its bulletin written: $sample_scr.
sample_bulletin() {
    "$bin/make_board" "$examples/harbour-light.board" "$scratch/board" >/dev/null
    (cd "$scratch/board" && "$tallyman" HARBOUR -q >/dev/null) || fail "the run on the sample board failed"
    sample_scr="$scratch/board/BULLETIN/HARBOUR.SCR"
}

# The tallyman process of the run started last (its shell wrote $scratch/pid),
# below strace or a wrapper.
tallyman_pid() {
    local pids pid
    pids=$(cat "$scratch/pid" 2>/dev/null) || return 1
    while [ -n "$pids" ]; do
        for pid in ${pids//,/ }; do
            [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = tallyman ] && echo "$pid" && return 0
        done
        pids=$(pgrep -d, -P "$pids")
    done
    return 1
}
syscall_number() { printf '#include <sys/syscall.h>\nSYS_%s\n' "$1" | cpp -P - | grep -v '^$' | tail -1; }
# Waits until the run is held in one of `calls` (system call numbers, a|b)
# on a file whose path matches `pattern`, its position at least `from`:
# strace holds the call, and /proc shows where the run is.
wait_in_call() {
    local calls=$1 pattern=$2 from=${3:-0} i pid number fd rest position
    for ((i = 0; i < 400; i++)); do
        if pid=$(tallyman_pid) && read -r number fd rest <"/proc/$pid/syscall" 2>/dev/null &&
            [[ $number =~ ^($calls)$ ]] && [[ $(readlink "/proc/$pid/fd/$((fd))") =~ $pattern ]]; then
            position=$(sed -n 's/^pos:[[:space:]]*//p' "/proc/$pid/fdinfo/$((fd))" 2>/dev/null)
            [ "${position:-0}" -ge "$from" ] && return 0
        fi
        sleep 0.05
    done
    return 1
}
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

expect_equal() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" != "$actual" ]; then
        fail "$what"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2
    fi
}

expect_status() {
    expect_equal "$1: exit status" "$2" "$3"
}

expect_true() {
    local what=$1
    shift
    "$@" || fail "$what"
}

expect_no_escape() {
    if printf '%s' "$2" | grep -q $'\e'; then fail "$1: escape byte in plain output"; fi
}

# Waits until a file holds a line matching the pattern (grep -E): a run has
# started, its signal handlers in place, once it has printed its version line.
wait_for_line() {
    local pattern=$1 file=$2 i
    for ((i = 0; i < 600; i++)); do
        grep -qE "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
