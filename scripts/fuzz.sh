#!/usr/bin/env bash
# fuzz.sh <fuzz-build-dir> <seconds>: runs every fuzz target of the build for the given time,
# starting from its seed corpus (tests/<subsystem>/fuzz_corpus/<target>).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build=$(cd "$1" && pwd)
seconds=$2
# Leaks of a system library that the program cannot free, each with its reason.
suppressions="$TAVIK_ROOT/tests/support/fuzz_leak_suppressions.txt"
artifacts=$PWD
found=0
while IFS= read -r target; do
    found=1
    name=$(basename "$target")
    work=$(mktemp -d)
    seeds=$(find "$TAVIK_ROOT/tests" -type d -path "*/fuzz_corpus/$name" | head -n 1)
    [ -n "$seeds" ] && cp -r "$seeds"/. "$work"/
    # The code under test writes its logs ("debug.log") into the working directory: a scratch
    # one, so they neither land in the checkout nor grow there. Failing inputs go to the caller's.
    scratch=$(mktemp -d)
    echo "-- $name for ${seconds}s"
    rc=0
    (cd "$scratch" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$suppressions":print_suppressions=0 \
        "$target" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=512 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$work") >"$work.log" 2>&1 || rc=$?
    rm -rf "$scratch"
    if [ "$rc" -ne 0 ]; then
        cat "$work.log"
        echo "fuzz target $name failed"
        exit "$rc"
    fi
    # The edges reached (cov:) and features (ft:) at the end, and the run's figures.
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::' "$work.log" || tail -n 12 "$work.log"
    rm -rf "$work" "$work.log"
done < <(find "$build" -maxdepth 4 -type f -name 'fuzz_*' -perm -u+x)
[ "$found" -eq 1 ] || echo "no fuzz targets built"
