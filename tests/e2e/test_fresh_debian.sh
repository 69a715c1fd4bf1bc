#!/usr/bin/env bash
# As a new user would meet it: a fresh Debian (mmdebstrap) with nothing but
# a compiler, CMake and make, the locale unset; the project's files copied
# in; `make demo` builds the programs and shows the sample's bulletin. Needs
# root, for the chroot, and Debian's mirror; without the mirror it is skipped.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_start "$1"
needs mmdebstrap
[ "$(id -u)" -eq 0 ] || { echo "skipped: a chroot needs root"; exit 77; }

root="$scratch/debian"
if ! mmdebstrap --variant=apt --include=g++,cmake,make bookworm "$root" >"$scratch/mmdebstrap.log" 2>&1; then
    tail -5 "$scratch/mmdebstrap.log"
    echo "skipped: no fresh Debian could be made (is the mirror reachable?)"
    exit 77
fi
project=$(cd "$here/../.." && pwd)
mkdir "$root/src"
(cd "$project" && git ls-files -z | tar --null -T - -c) | tar -x -C "$root/src"
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root sh -c 'cd /src && make demo' \
    </dev/null >"$scratch/demo.log" 2>&1
expect_status "make demo in a fresh Debian" 0 $?
expect_true "make demo: the build left the tests out" grep -q "GoogleTest not found" "$scratch/demo.log"
expect_true "make demo: the bulletin shown" \
    grep -qE "^║     GRAND TOTAL +311 +604\.326 +1\.943 +29\.676 ║$" "$scratch/demo.log"
[ "$failures" -eq 0 ] || tail -20 "$scratch/demo.log"

finish
