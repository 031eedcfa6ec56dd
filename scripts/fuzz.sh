#!/usr/bin/env bash
# Builds the fuzz targets (clang-14, libFuzzer, AddressSanitizer and UBSan)
# in ./build-fuzz and runs each of them for SECONDS on JOBS workers (default:
# every core), starting from its seed corpus in fuzz/corpus/<target>. New
# inputs go to build-fuzz/corpus/<target>, so the seeds stay as committed;
# a finding goes to build-fuzz/findings/ and makes the script fail. Each
# target's log is build-fuzz/logs/<target>.log; its last line of figures is
# printed at the end.
#
#   scripts/fuzz.sh SECONDS [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || $# -gt 2 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [JOBS]" >&2
  exit 2
fi
seconds=$1
jobs=${2:-$(nproc)}
build=build-fuzz
targets=(areas_fuzz store_fuzz line_reader_fuzz ini_fuzz)

if [[ ! -f $build/CMakeCache.txt ]]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DTOLVANE_FUZZ=ON \
    -DTOLVANE_BUILD_GUI=OFF -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "$jobs" --target fuzz_targets

# A UBSan report ends the run like a sanitizer crash, so it is not missed.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
mkdir -p "$build/logs" "$build/findings"
failed=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  echo "== $target: $seconds s on $jobs workers"
  if ! "$build/fuzz/$target" -fork="$jobs" -max_total_time="$seconds" -max_len=8192 -timeout=20 \
      -rss_limit_mb=2048 -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
      "$build/corpus/$target" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1; then
    failed+=("$target")
  fi
  grep -E '^#[0-9]+' "$build/logs/$target.log" | tail -n 1 || true
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "findings in: ${failed[*]} (see $build/logs and $build/findings)" >&2
  exit 1
fi
echo "no findings"
