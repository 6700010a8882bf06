# Shared by run.sh and test.sh: the Debian packages the project needs and the build.
# shellcheck shell=bash

TAVIK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

TAVIK_PACKAGES=(
    g++ make cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools
    qt6-declarative-dev qt6-declarative-dev-tools
    qt6-serialport-dev qt6-charts-dev
    qt6-quick3d-dev qt6-shadertools-dev
    qt6-tools-dev qt6-l10n-tools
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtqml-workerscript
    qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
    qml6-module-qtcharts
    qml6-module-quick3d qml6-module-quick3d-helpers qml6-module-quick3d-assetutils
    qt6-quick3d-assetimporters-plugin
    libassimp-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation2 fonts-noto-cjk
    xvfb xauth libgl1-mesa-dri libglx-mesa0
)

# Packages only the tests need: sanitizer and fuzzing runtimes, HEX fixtures' tools.
TAVIK_TEST_PACKAGES=(clang libclang-rt-14-dev srecord binutils libfftw3-dev)

# Installs whatever of the given packages is missing: directly as root, through sudo otherwise.
# Does not touch apt at all when everything is present.
tavik_ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# tavik_configure <build-dir> [cmake options...]
tavik_configure() {
    local dir=$1
    shift
    cmake -S "$TAVIK_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# Parallel jobs: CMAKE_BUILD_PARALLEL_LEVEL when set (so a shared machine can be spared), every
# core otherwise. tavik_test_jobs: CTEST_PARALLEL_LEVEL first, then the same.
tavik_jobs_from() {
    local name=$1 value=$2
    if ! [[ "$value" =~ ^[1-9][0-9]*$ ]]; then
        echo "$name must be a positive whole number of jobs, not '$value'" >&2
        return 1
    fi
    echo "$value"
}

tavik_build_jobs() {
    if [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
        tavik_jobs_from CMAKE_BUILD_PARALLEL_LEVEL "$CMAKE_BUILD_PARALLEL_LEVEL"
    else
        nproc
    fi
}

tavik_test_jobs() {
    if [ -n "${CTEST_PARALLEL_LEVEL:-}" ]; then
        tavik_jobs_from CTEST_PARALLEL_LEVEL "$CTEST_PARALLEL_LEVEL"
    else
        tavik_build_jobs
    fi
}

# tavik_build <build-dir> [cmake options...]: configures and builds everything.
tavik_build() {
    local jobs
    jobs=$(tavik_build_jobs)
    tavik_configure "$@"
    cmake --build "$1" --parallel "$jobs"
}
