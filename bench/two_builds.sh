# This checkout's Release build and the build of another commit, made the
# same way, for the benchmarks that time one against the other:
#   build_two BUILD REV    # sets after, before: the two tallyman programs
# Sourced by the benchmarks; the other commit's tree and build are kept in
# build-bench-before/.
build_two() {
    local build=$1 rev=$2 root
    root=$(pwd)
    local before_tree="$root/build-bench-before/tree" before_build="$root/build-bench-before/build"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYMAN_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
    rm -rf "$before_tree"
    # Another commit's objects may not link with this one's tree: a build
    # of another commit starts afresh.
    local commit stamp="$root/build-bench-before/commit"
    commit=$(git rev-parse "$rev")
    if [ "$(cat "$stamp" 2>/dev/null)" != "$commit" ]; then rm -rf "$before_build"; fi
    mkdir -p "$(dirname "$before_tree")"
    echo "$commit" >"$stamp"
    git archive --format=tar --prefix=tree/ "$rev" | tar -x -C "$(dirname "$before_tree")"
    cmake -S "$before_tree" -B "$before_build" -DCMAKE_BUILD_TYPE=Release -DTALLYMAN_TESTS=OFF >/dev/null
    cmake --build "$before_build" -j "$(nproc)" --target tallyman >/dev/null
    after=$(realpath "$build/tallyman")
    before=$(realpath "$before_build/tallyman")
}
