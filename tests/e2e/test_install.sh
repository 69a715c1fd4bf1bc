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
    $docs/README.md $docs/copyright $docs/changelog.gz \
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

# The service's command, run as systemd would run it: in the folder that the
# environment file names, the instance as the bulletin name, quietly.
board="$prefix/board"
"$bin/make_board" "$examples/harbour-light.board" "$board" >/dev/null
command=$(sed -n 's/^ExecStart=//p' "$units/tallyman@.service" |
    sed -e "s|exec [^ ]*/tallyman|exec $prefix/bin/tallyman|" -e 's/%i$/FILES/')
out=$(env -i TALLYMAN_HOST_DIR="$board" bash -c "exec $command" </dev/null 2>&1)
expect_status "the service's command" 0 $?
expect_equal "the service's command prints the version line only" \
    "$version" "$out"
expect_true "the service's command wrote the bulletin" test -s "$board/BULLETIN/FILES.SCR"

# The wait before the scan, as systemd runs it ($$ is its $): only when
# the path unit started the service.
settle=$(sed -n "s/^ExecStartPre=\/bin\/sh -c '\(.*\)'$/\1/p" "$units/tallyman@.service" | sed 's/\$\$/$/g')
mkdir "$prefix/fake"
printf '#!/bin/sh\necho "slept $*" >>"%s/slept"\n' "$prefix" >"$prefix/fake/sleep"
chmod +x "$prefix/fake/sleep"
fake_path="$prefix/fake:/usr/bin:/bin"
env -i PATH="$fake_path" sh -c "$settle"
expect_equal "no wait when the timer starts the run" "" "$(cat "$prefix/slept" 2>/dev/null)"
env -i PATH="$fake_path" TRIGGER_PATH=/srv/bbs/host/FILES/ALLFILES.DAT sh -c "$settle"
env -i PATH="$fake_path" TRIGGER_PATH=/srv/bbs/host/FILES/ALLFILES.DAT TALLYMAN_SETTLE_SECONDS=5 \
    sh -c "$settle"
expect_equal "the wait after an upload" "slept 30
slept 5" "$(cat "$prefix/slept" 2>/dev/null)"
finish
