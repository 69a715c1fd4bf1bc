#!/usr/bin/env bash
# As a new user would meet it: a fresh Debian (mmdebstrap) with nothing but
# a compiler, CMake, make and libsqlite3-dev, the locale unset; the project's files copied
# under /root (mode 0700, where a new user clones it); `make demo` builds
# the programs and shows the sample's bulletin. Before it, the fault table's
# script from a private copy of the checkout. Needs root, for the chroot
# and for the rows run as nobody, and Debian's mirror for the chroot.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
needs mmdebstrap
[ "$(id -u)" -eq 0 ] || { echo "skipped: a chroot needs root"; exit 77; }

# The fault table's rows that act as another user, from a checkout that
# no other user may read (a clone under /root, or in a folder of mode 0700).
project=$(cd "$here/../.." && pwd)
private="$scratch/private"
mkdir -m 700 "$private"
mkdir "$private/tallyman"
(cd "$project" && git ls-files -z | tar --null -T - -c) | tar -x -C "$private/tallyman"
mkdir "$private/tallyman/build"
cp "$tallyman" "$bin/make_board" "$private/tallyman/build/"
bash "$private/tallyman/tests/e2e/test_faults.sh" "$private/tallyman/build/tallyman" \
    >"$scratch/private.log" 2>&1
expect_status "the fault table in a private checkout" 0 $?
[ "$failures" -eq 0 ] || grep FAIL "$scratch/private.log"

root="$scratch/debian"
if ! mmdebstrap --variant=apt --include=g++,cmake,make,libsqlite3-dev bookworm "$root" >"$scratch/mmdebstrap.log" 2>&1; then
    tail -5 "$scratch/mmdebstrap.log"
    [ "$failures" -eq 0 ] || finish
    echo "skipped: no fresh Debian could be made (is the mirror reachable?)"
    exit 77
fi
chmod 700 "$root/root"
mkdir "$root/root/tallyman"
(cd "$project" && git ls-files -z | tar --null -T - -c) | tar -x -C "$root/root/tallyman"
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root sh -c 'cd /root/tallyman && make demo' \
    </dev/null >"$scratch/demo.log" 2>&1
expect_status "make demo in a fresh Debian" 0 $?
expect_true "make demo: the build left the tests out" grep -q "GoogleTest not found" "$scratch/demo.log"
expect_true "make demo: only what the demo needs is built" \
    bash -c '! grep -qE "Built target (tallyman_[a-z]+_links|compressed_docs|bench_)" "$0"' "$scratch/demo.log"
expect_true "make demo: the bulletin shown" \
    grep -qE "^║     GRAND TOTAL +311 +604\.326 +1\.943 +29\.676 ║$" "$scratch/demo.log"
[ "$failures" -eq 0 ] || tail -20 "$scratch/demo.log"

finish
