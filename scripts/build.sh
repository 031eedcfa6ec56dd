#!/usr/bin/env bash
# Configures and builds Tolvane in ./build (or $BUILD_DIR); further
# arguments go to CMake's configure step, e.g. -DTOLVANE_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}"
