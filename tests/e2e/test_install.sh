#!/usr/bin/env bash
# cmake --install puts both programs in bin/ and their man pages in
# share/man/man1 of the prefix, and the installed program runs.
set -u
tallyman=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$(dirname "$tallyman")" --prefix "$prefix" >/dev/null || fail "cmake --install"
for file in bin/tallyman bin/tallyview share/man/man1/tallyman.1 share/man/man1/tallyview.1; do
    expect_true "installed $file" test -f "$prefix/$file"
done
expect_true "tallyman is executable" test -x "$prefix/bin/tallyman"
expect_equal "installed tallyman runs" "TallyMan version 3.20, (c) 2026 the TallyMan developers" \
    "$("$prefix/bin/tallyman" </dev/null | head -1)"
if command -v man >/dev/null; then
    expect_true "the man page names the exit statuses" grep -q "EXIT STATUS" <(man -l "$prefix/share/man/man1/tallyman.1" 2>/dev/null)
fi
finish
