#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest under Xvfb, then builds the
# widget-free libraries again with AddressSanitizer and UndefinedBehaviorSanitizer and runs their
# tests, then runs each fuzz target for a bounded time.
#   --quick   only the main build and its tests
# CMAKE_BUILD_PARALLEL_LEVEL, when set, limits the builds' parallel jobs; the tests run
# CTEST_PARALLEL_LEVEL at a time when that is set, else as many as the builds' jobs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

quick=0
for arg in "$@"; do
    case "$arg" in
        --quick) quick=1 ;;
        *) echo "unknown option: $arg" >&2; exit 2 ;;
    esac
done

# Checked before anything is installed or built, so a mistyped job count stops at once.
tavik_build_jobs >/dev/null
jobs=$(tavik_test_jobs)

tavik_ensure_packages "${TAVIK_PACKAGES[@]}" "${TAVIK_TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1

echo "== main build and tests"
tavik_build "$TAVIK_ROOT/build"
# Each test starts an X server of its own (tests/support/run_under_xvfb.sh).
ctest --test-dir "$TAVIK_ROOT/build" --output-on-failure --parallel "$jobs"

[ "$quick" -eq 1 ] && exit 0

echo "== sanitizer build (address, undefined) of the widget-free libraries"
tavik_build "$TAVIK_ROOT/build-asan" -DTAVIK_CORE_ONLY=ON -DTAVIK_BUILD_BENCH=OFF \
    -DTAVIK_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$TAVIK_ROOT/build-asan" --output-on-failure --parallel "$jobs"

echo "== fuzzing"
CXX=clang++ tavik_build "$TAVIK_ROOT/build-fuzz" -DTAVIK_CORE_ONLY=ON -DTAVIK_BUILD_TESTS=OFF \
    -DTAVIK_BUILD_BENCH=OFF -DTAVIK_BUILD_FUZZ=ON -DTAVIK_SANITIZE=address,undefined
# 30 s a target: with seven targets the stage takes about three and a half minutes.
"$TAVIK_ROOT/scripts/fuzz.sh" "$TAVIK_ROOT/build-fuzz" "${TAVIK_FUZZ_SECONDS:-30}"
