#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, address and undefined-behaviour
# sanitizers, and runs each for FUZZ_SECONDS (default 60) on its committed
# seed corpus. New inputs go to a scratch corpus under build-fuzz/, never
# into the repository. Any finding fails the run.
#
#   bash fuzz/run.sh                  # about a minute per target
#   FUZZ_SECONDS=3600 bash fuzz/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
CXX=clang++ cmake -S . -B "$build" -DTALLYMAN_FUZZ=ON -DTALLYMAN_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
for source in fuzz/fuzz_*.cpp; do
    target=$(basename "$source" .cpp)
    target=${target#fuzz_}
    scratch="$build/corpus/$target"
    mkdir -p "$scratch" "$build/findings/$target"
    echo "== fuzz_$target for ${seconds}s"
    log="$build/findings/$target.log"
    status=0
    "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=131072 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target/" "$scratch" "fuzz/corpus/$target" >"$log" 2>&1 ||
        status=$?
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
    if [ "$status" -ne 0 ]; then
        grep -E 'ERROR|runtime error|SUMMARY|Timeout|deadly' "$log" | head -20
        echo "fuzz_$target found a fault (exit $status): see $log and $build/findings/$target/"
        exit 1
    fi
done
