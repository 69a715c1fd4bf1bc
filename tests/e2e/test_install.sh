#!/usr/bin/env bash
# cmake --install puts both programs in bin/, their man pages in
# share/man/man1 and the README, copyright and example systemd units in
# share/doc/tallyman of the prefix; the installed program runs, and
# systemd-analyze accepts the units.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
prefix=$scratch

cmake --install "$(dirname "$tallyman")" --prefix "$prefix" >/dev/null || fail "cmake --install"
docs=share/doc/tallyman
for file in bin/tallyman bin/tallyview share/man/man1/tallyman.1.gz share/man/man1/tallyview.1.gz \
    $docs/README.md $docs/copyright $docs/changelog.Debian.gz \
    $docs/docs/reliability.md $docs/docs/fuzzing.md $docs/docs/speed.md \
    $docs/examples/tallyman@.service $docs/examples/tallyman@.timer $docs/examples/tallyman@.path \
    $docs/examples/tallyman.env; do
    expect_true "installed $file" test -f "$prefix/$file"
done
expect_true "tallyman is executable" test -x "$prefix/bin/tallyman"
expect_equal "installed tallyman runs" "$version" \
    "$("$prefix/bin/tallyman" </dev/null | head -1)"
if command -v man >/dev/null; then
    expect_true "the man page names the exit statuses" grep -q "EXIT STATUS" <(man -l "$prefix/share/man/man1/tallyman.1.gz" 2>/dev/null)
fi

# The units, as the sysop enables them: an instance of each.
units="$prefix/units"
mkdir "$units"
for unit in service timer path; do
    cp "$prefix/$docs/examples/tallyman@.$unit" "$units/"
    ln -s "tallyman@.$unit" "$units/tallyman@FILES.$unit"
done
if command -v systemd-analyze >/dev/null; then
    (cd "$units" && systemd-analyze verify --man=no ./tallyman@FILES.service ./tallyman@FILES.timer \
        ./tallyman@FILES.path) >"$prefix/verify" 2>&1
    expect_status "systemd-analyze verify accepts the three units" 0 $?
    grep -v -e "Failed to read \$container" -e "^Found container" "$prefix/verify" >&2
elif [ "${CI:-}" = true ]; then
    fail "systemd-analyze is missing in CI"
fi

# The service's command as systemd reads it and confines it (its
# capabilities and its system-call filter), in the folder the environment
# file names; the environment file as installed, long options from
# TALLYMAN_OPTIONS, split at blanks.
system_python=$(command -v /usr/bin/python3 || command -v python3)
sed "s|exec [^ ]*/tallyman|exec $prefix/bin/tallyman|" "$units/tallyman@.service" >"$prefix/local.service"
env_file="$prefix/$docs/examples/tallyman.env"
# The sanitizer build's leak check stops the process with ptrace, which the
# unit's filter refuses: it is left off, as under strace.
run_unit() {
    local unit=$1 environment=$2 instance=$3
    shift 3
    "$system_python" "$here/run_unit.py" "$unit" "$environment" "$instance" ASAN_OPTIONS=detect_leaks=0 \
        "$@" </dev/null 2>&1
}
board="$prefix/board"
"$bin/make_board" "$examples/harbour-light.board" "$board" >/dev/null
if [ "$(id -u)" -eq 0 ]; then
    expect_equal "the environment file keeps a history in the state folder" \
        "TALLYMAN_OPTIONS=--history=/var/lib/tallyman/board.sqlite" "$(grep '^TALLYMAN_OPTIONS=' "$env_file")"
    expect_true "the service has its state folder" grep -q '^StateDirectory=tallyman$' "$units/tallyman@.service"
    # The history where this machine's state folder would be, under the
    # unit's confinement: SQLite's calls pass its filter.
    out=$(run_unit "$prefix/local.service" "$env_file" FILES TALLYMAN_HOST_DIR="$board" \
        TALLYMAN_OPTIONS="--history=$prefix/board.sqlite")
    expect_status "the service's command" 0 $?
    expect_equal "the service's command prints the version line only" "$version" "$out"
    expect_true "the service's command wrote the bulletin" grep -q "GRAND TOTAL" "$board/BULLETIN/FILES.BBS"
    expect_equal "the service's command recorded its run" 1 \
        "$("$system_python" -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM runs").fetchone()[0])' "$prefix/board.sqlite")"

    # As root over another user's bulletins, in folders that user owns.
    chown -R nobody:nogroup "$board"
    chmod 755 "$board/BULLETIN"
    chmod 640 "$board/BULLETIN/FILES.SCR" "$board/BULLETIN/FILES.BBS"
    out=$(run_unit "$prefix/local.service" "$env_file" FILES TALLYMAN_HOST_DIR="$board" \
        TALLYMAN_OPTIONS="--top=downloads  --rows=5 --json=$prefix/top.json")
    expect_status "confined, another user's bulletins, with TALLYMAN_OPTIONS" 0 $?
    for extension in SCR BBS; do
        expect_equal "confined: owner, group and mode of FILES.$extension kept" "nobody nogroup 640" \
            "$(stat -c '%U %G %a' "$board/BULLETIN/FILES.$extension")"
    done
    expect_true "TALLYMAN_OPTIONS: the top list" grep -q "TOP 5 MOST DOWNLOADED" "$board/BULLETIN/FILES.BBS"
    expect_equal "TALLYMAN_OPTIONS: the JSON file" downloads \
        "$("$system_python" -c 'import json, sys; print(json.load(open(sys.argv[1]))["top"]["by"])' "$prefix/top.json")"

    # The confinement is real: three capabilities, the filter on, a call
    # outside it refused with EPERM (reboot with no magic number: EINVAL
    # where it is let through).
    sed "s|^ExecStart=.*|ExecStart=$system_python -c \"import ctypes, os; libc = ctypes.CDLL(None, use_errno=True); libc.syscall(169, 0, 0, 0, 0); print(os.strerror(ctypes.get_errno())); print(open('/proc/self/status').read())\"|" \
        "$units/tallyman@.service" >"$prefix/probe.service"
    out=$(run_unit "$prefix/probe.service" "$env_file" FILES)
    expect_equal "confined: the capabilities" "CapEff:	000000000000000b" "$(grep '^CapEff' <<<"$out")"
    expect_equal "confined: the filter" "Seccomp:	2" "$(grep '^Seccomp:' <<<"$out")"
    expect_equal "confined: a call outside the filter" "Operation not permitted" "$(head -1 <<<"$out")"
fi
if command -v systemd-analyze >/dev/null; then
    exposure=$(cd "$units" && systemd-analyze security --offline=yes --root=/ ./tallyman@FILES.service 2>&1 |
        sed -n 's/^→ Overall exposure level for tallyman@FILES.service: \([0-9.]*\) .*/\1/p')
    expect_true "systemd-analyze security rates the service at most 2.0 (it said '$exposure')" \
        awk -v e="$exposure" 'BEGIN { exit !(e != "" && e <= 2.0) }'
fi

# The wait before the scan, as systemd runs it ($$ is its $): only when
# the path unit started the service; a value that is not a whole number of
# seconds from 1 to 3600 fails the start, with a message naming it and the
# configuration fault's status, whoever started the service.
settle=$(sed -n "s/^ExecStartPre=\/bin\/sh -c '\(.*\)'$/\1/p" "$units/tallyman@.service" | sed 's/\$\$/$/g')
mkdir "$prefix/fake"
printf '#!/bin/sh\necho "slept $*" >>"%s/slept"\n' "$prefix" >"$prefix/fake/sleep"
chmod +x "$prefix/fake/sleep"
fake_path="$prefix/fake:/usr/bin:/bin"
env -i PATH="$fake_path" sh -c "$settle"
expect_equal "no wait when the timer starts the run" "" "$(cat "$prefix/slept" 2>/dev/null)"
trigger=TRIGGER_PATH=/srv/bbs/host/FILES/ALLFILES.DAT
env -i PATH="$fake_path" $trigger sh -c "$settle"
for seconds in 5 1 3600 ""; do
    env -i PATH="$fake_path" $trigger TALLYMAN_SETTLE_SECONDS="$seconds" sh -c "$settle"
done
expect_equal "the wait after an upload" "slept 30
slept 5
slept 1
slept 3600
slept 30" "$(cat "$prefix/slept" 2>/dev/null)"
rm -f "$prefix/slept"
for seconds in 0 3601 abc -5 1.5 05 " 5" 99999999999999999999; do
    for started_by in "" "$trigger"; do
        err=$(env -i PATH="$fake_path" $started_by TALLYMAN_SETTLE_SECONDS="$seconds" sh -c "$settle" 2>&1)
        expect_status "settle '$seconds' ${started_by:+after an upload}: refused" 78 $?
        expect_true "settle '$seconds': the message names the setting" \
            grep -q "^tallyman: TALLYMAN_SETTLE_SECONDS must be a whole number of seconds from 1 to 3600" <<<"$err"
    done
done
expect_equal "no wait on a refused value" "" "$(cat "$prefix/slept" 2>/dev/null)"

# The start limits, counted as systemd counts them (a window opens at the
# first start and admits the burst until the interval has passed): good
# runs after every upload, each at least the shortest settle apart, for an
# hour, never reach the path unit's trigger limit nor the service's start
# limit. At the old limit of 20, the 21st start would have stopped the watch.
expect_true "good runs never reach the start limits" python3 - "$units" <<'PY'
import re, sys
units = sys.argv[1]
def setting(unit, name):
    text = open(f"{units}/tallyman@.{unit}").read()
    value = re.search(rf"^{name}=(\S+)$", text, re.M)[1]
    return int(value[:-3]) * 60 if value.endswith("min") else int(value)
def refused_at(starts, interval, burst):
    begin, count = None, 0
    for n, now in enumerate(starts, 1):
        if begin is None or now > begin + interval:
            begin, count = now, 0
        if count >= burst:
            return n
        count += 1
    return None
shortest_settle = 1
starts = [i * shortest_settle for i in range(3600)]
limits = [(setting("path", "TriggerLimitIntervalSec"), setting("path", "TriggerLimitBurst")),
          (setting("service", "StartLimitIntervalSec"), setting("service", "StartLimitBurst"))]
assert refused_at(starts, 600, 20) == 21, "the model counts as systemd does"
sys.exit(any(refused_at(starts, interval, burst) for interval, burst in limits))
PY
finish
