#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each libFuzzer target for a bounded time and prints what it did.
#   tools/run-fuzzers.sh <build folder> <seconds> <target>...
# New inputs go into <build folder>/corpus/<target> (listed first, so libFuzzer
# writes there); the checked-in seeds in tests/fuzz/corpus are only read. A crash
# leaves its input in <build folder>/artifacts and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 seconds=$2
shift 2

seeds_of() {
    case $1 in
        fuzz_history) echo tests/fuzz/corpus/history ;;
        fuzz_hostdat) echo tests/fuzz/corpus/hostdat ;;
        fuzz_tally) echo tests/fuzz/corpus/tally ;;
        fuzz_report) echo tests/fuzz/corpus/report ;;
    esac
}

summary=()
for target in "$@"; do
    exe=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
    [ -n "$exe" ] || { echo "no $target in $build" >&2; exit 1; }
    scratch=$build/corpus/$target
    mkdir -p "$scratch" "$build/artifacts"
    log=$build/$target.log
    echo "== $target: ${seconds}s"
    status=0
    "$exe" "$scratch" "$(seeds_of "$target")" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
        >"$log" 2>&1 || status=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    secs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
    files=$(find "$scratch" -type f | wc -l)
    summary+=("$target: ${execs:-?} executions in ${seconds}s (${secs:-?}/s), $cov, corpus $files")
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "$target failed (exit $status); its input is in $build/artifacts" >&2
        exit "$status"
    fi
done
printf '%s\n' "${summary[@]}"
