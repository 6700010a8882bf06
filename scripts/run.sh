#!/usr/bin/env bash
# Installs what is missing, builds and starts TAVIK-IMU in the current directory (its
# "param.ini" and logs are written there).
#   --demo   also starts the device emulator on a pseudo-terminal and offers its port in the
#            port dialog, so the program shows a live stream without a device.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

demo=0
args=()
for arg in "$@"; do
    case "$arg" in
        --demo) demo=1 ;;
        *) args+=("$arg") ;;
    esac
done

tavik_ensure_packages "${TAVIK_PACKAGES[@]}"
build_dir="$TAVIK_ROOT/build"
# Only what is started; the tests and benchmarks build with scripts/test.sh.
targets=(tavik-imu)
[ "$demo" -eq 1 ] && targets+=(tavik-emulator)
tavik_configure "$build_dir"
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"

if [ "$demo" -eq 1 ]; then
    demo_dir=$(mktemp -d "${TMPDIR:-/tmp}/tavik-demo-XXXXXX")
    port="$demo_dir/ttyIMU0"
    "$build_dir/tests/support/tavik-emulator" --link "$port" &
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
    echo "Device emulator streaming on $port (pick \"$port:virtual port\" in Connect > Serial Port)"
    export TAVIK_EXTRA_PORTS="$port${TAVIK_EXTRA_PORTS:+;$TAVIK_EXTRA_PORTS}"
    "$build_dir/tavik-imu" "${args[@]}"
else
    exec "$build_dir/tavik-imu" "${args[@]}"
fi
