#!/usr/bin/env bash
# fuzz.sh <fuzz-build-dir> <seconds>: runs every fuzz target of the build for the given time,
# starting from its seed corpus (tests/<subsystem>/fuzz_corpus/<target>).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build=$1
seconds=$2
found=0
while IFS= read -r target; do
    found=1
    name=$(basename "$target")
    work=$(mktemp -d)
    seeds=$(find "$TAVIK_ROOT/tests" -type d -path "*/fuzz_corpus/$name" | head -n 1)
    [ -n "$seeds" ] && cp -r "$seeds"/. "$work"/
    echo "-- $name for ${seconds}s"
    rc=0
    ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time="$seconds" -rss_limit_mb=1024 \
        -malloc_limit_mb=512 -print_final_stats=1 "$work" >"$work.log" 2>&1 || rc=$?
    if [ "$rc" -ne 0 ]; then
        cat "$work.log"
        echo "fuzz target $name failed"
        exit "$rc"
    fi
    tail -n 12 "$work.log"
    rm -rf "$work" "$work.log"
done < <(find "$build" -maxdepth 4 -type f -name 'fuzz_*' -perm -u+x)
[ "$found" -eq 1 ] || echo "no fuzz targets built"
