#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each libFuzzer target for a bounded time and prints what it did.
#   tools/run-fuzzers.sh <build folder> <seconds> <target>...
# FUZZ_JOBS=N runs N targets at a time (default 1: one after the other, so that
# each has a core of its own for its rate). New inputs go into
# <build folder>/corpus/<target> (listed first, so libFuzzer writes there); the
# checked-in seeds in tests/fuzz/corpus are only read. A crash leaves its input
# in <build folder>/artifacts and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 seconds=$2
shift 2
jobs=${FUZZ_JOBS:-1}

seeds_of() {
    case $1 in
        fuzz_history) echo tests/fuzz/corpus/history ;;
        fuzz_hostdat) echo tests/fuzz/corpus/hostdat ;;
        fuzz_tally) echo tests/fuzz/corpus/tally ;;
        fuzz_report) echo tests/fuzz/corpus/report ;;
    esac
}

# Runs one target; its summary line goes to <build>/<target>.summary.
run_one() {
    local target=$1 exe scratch log status=0 execs secs cov files
    exe=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
    [ -n "$exe" ] || { echo "no $target in $build" >&2; return 1; }
    scratch=$build/corpus/$target
    mkdir -p "$scratch" "$build/artifacts"
    log=$build/$target.log
    echo "== $target: ${seconds}s"
    "$exe" "$scratch" "$(seeds_of "$target")" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
        >"$log" 2>&1 || status=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    secs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
    files=$(find "$scratch" -type f | wc -l)
    echo "$target: ${execs:-?} executions in ${seconds}s (${secs:-?}/s), $cov, corpus $files" \
        >"$build/$target.summary"
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "$target failed (exit $status); its input is in $build/artifacts" >&2
    fi
    return "$status"
}

failed=0
pids=()
for target in "$@"; do
    rm -f "$build/$target.summary"
    run_one "$target" &
    pids+=($!)
    if [ "${#pids[@]}" -ge "$jobs" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
for target in "$@"; do
    cat "$build/$target.summary" 2>/dev/null || true
done
exit "$failed"
