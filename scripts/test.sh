#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: once in the ordinary build, once under
# the address and undefined-behaviour sanitizers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"
mkdir -p "$root/build" "$root/build-asan"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DZANDOR_SANITIZE=ON -DZANDOR_BENCH=OFF
# Under the sanitizers every start of the game costs seconds: the crash test kills it at 20
# moments there (100 in the ordinary build) and the soak plays an hour and a half.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ZANDOR_CRASH_MOMENTS=20 ZANDOR_SOAK_DAYS=0.0625 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
# Every loader fuzzed for a bounded time from the seeds in fuzz/corpus/ (ZANDOR_FUZZ_SECONDS each).
"$root/scripts/fuzz.sh"
