#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every libFuzzer target with clang in ./build-fuzz (or
# $FUZZ_BUILD_DIR) and runs each one for SECONDS seconds (default 60), from
# its seed corpus fuzz/corpus/NAME when there is one, on JOBS workers
# (default 1; more run libFuzzer's fork mode, which shares one corpus among
# them). Every executable that fuzz/CMakeLists.txt puts in the build's fuzz
# directory is a target, so a new one is run without a change here. A
# crash, a leak, undefined behaviour or a timeout fails the script; the
# input that did it is kept in the build's fuzz-artifacts directory.
#
#   scripts/fuzz.sh [SECONDS [JOBS [TARGET]]]
#
# With TARGET (a name such as unpack_fuzz) only that target runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}
only=${3:-}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
if [[ ! $seconds =~ ^[0-9]+$ || ! $workers =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS [JOBS [TARGET]]]" >&2
  exit 2
fi

bash scripts/install-deps.sh --fuzz
clang=${FUZZ_CXX:-$(command -v clang++-14 || command -v clang++)}
CXX=$clang cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVANE_FUZZ=ON -DBUILD_TESTING=OFF -DTOLVANE_BUILD_GUI=OFF -DTOLVANE_BUILD_BENCH=OFF
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}"

mapfile -t targets < <(find "$build_dir/fuzz" -maxdepth 1 -type f -perm -u+x ${only:+-name "$only"} | sort)
if ((${#targets[@]} == 0)); then
  echo "fuzz.sh: no fuzz target${only:+ named $only} was built in $build_dir/fuzz" >&2
  exit 1
fi
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"
parallel=()
if ((workers > 1)); then parallel=(-fork="$workers"); fi
for target in "${targets[@]}"; do
  name=$(basename "$target")
  # New inputs go to a scratch corpus, so the seeds in the tree stay as they are.
  corpus="$build_dir/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "fuzz/corpus/$name" ]; then seeds=("fuzz/corpus/$name"); fi
  echo "=== fuzzing $name for ${seconds}s on $workers worker(s)"
  # Inputs up to 8 KiB: lines several times the line reader's small buffer.
  "$target" "${parallel[@]}" -max_total_time="$seconds" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$corpus" "${seeds[@]}"
done
echo "fuzz.sh: ${#targets[@]} target(s) ran ${seconds}s each on $workers worker(s) without a finding"
