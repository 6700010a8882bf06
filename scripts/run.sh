#!/usr/bin/env bash
# Installs what is missing, builds and starts TAVIK-IMU in the current directory (its
# "param.ini" and logs are written there).
#   --demo           also starts the device emulator on a pseudo-terminal and offers its port in
#                    the port dialog, so the program shows a live stream without a device: a
#                    single module.
#   --demo=gateway   the same with a wireless gateway of 25 nodes, for the gateway dashboard.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, limits the build's parallel jobs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

demo=
args=()
for arg in "$@"; do
    case "$arg" in
        --demo) demo=single ;;
        --demo=gateway) demo=gateway ;;
        --demo=*) echo "unknown demo '${arg#--demo=}': use --demo or --demo=gateway" >&2; exit 2 ;;
        *) args+=("$arg") ;;
    esac
done
# The emulator's device: a single module of the AT set, or a gateway that identifies itself as one.
case "$demo" in
    single) emulator_args=() ;;
    gateway) emulator_args=(--model gateway --nodes 25) ;;
esac
jobs=$(tavik_build_jobs)

tavik_ensure_packages "${TAVIK_PACKAGES[@]}"
build_dir="$TAVIK_ROOT/build"
# Only what is started; the tests and benchmarks build with scripts/test.sh.
targets=(tavik-imu)
[ -n "$demo" ] && targets+=(tavik-emulator)
tavik_configure "$build_dir"
cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]}"

if [ -n "$demo" ]; then
    demo_dir=$(mktemp -d "${TMPDIR:-/tmp}/tavik-demo-XXXXXX")
    port="$demo_dir/ttyIMU0"
    "$build_dir/tests/support/tavik-emulator" --link "$port" "${emulator_args[@]}" &
    emulator_pid=$!
    trap 'kill "$emulator_pid" 2>/dev/null; rm -rf "$demo_dir"' EXIT
    for _ in $(seq 100); do
        [ -e "$port" ] && break
        sleep 0.05
    done
    if [ ! -e "$port" ] || ! kill -0 "$emulator_pid" 2>/dev/null; then
        echo "The device emulator did not start; no port at $port." >&2
        exit 1
    fi
    what="a single module"
    [ "$demo" = gateway ] && what="a wireless gateway of 25 nodes (Charts > Wireless Gateway Dashboard)"
    echo "Device emulator streaming as $what on $port (pick \"$port:virtual port\" in Connect > Serial Port)"
    export TAVIK_EXTRA_PORTS="$port${TAVIK_EXTRA_PORTS:+;$TAVIK_EXTRA_PORTS}"
    "$build_dir/tavik-imu" "${args[@]}"
else
    exec "$build_dir/tavik-imu" "${args[@]}"
fi
