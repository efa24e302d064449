#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: once in the ordinary build, once under
# the address and undefined-behaviour sanitizers, then every loader fuzzed for a bounded time,
# and last the browser version played in headless Chromium.
# Each next tree builds while the tests before it run, whose long tails (the crash and soak
# tests) leave most cores idle.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" "$root/scripts/packages.txt" "$root/scripts/web-packages.txt"
jobs="$(nproc)"
mkdir -p "$root/build" "$root/build-asan" "$root/build-fuzz" "$root/build-web"
# The browser's libraries build meanwhile (once; then they are taken from the cache): most of
# that time is configure checks run one at a time.
ZANDOR_JOBS=2 "$root/scripts/web-libs.sh" "${ZANDOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zandor-web}" \
  > "$root/build-web/libs.log" 2>&1 &
web_libs=$!

# Waits for a build started in the background; its log is shown only when it failed.
finish() {
  local pid="$1" log="$2"
  if ! wait "$pid"; then
    tail -n 80 "$log"
    echo "test: the build logged in $log failed"
    exit 1
  fi
}

"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DZANDOR_SANITIZE=ON -DZANDOR_BENCH=OFF \
  > "$root/build-asan/build.log" 2>&1 &
asan_build=$!
ordinary=0
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" || ordinary=$?
finish "$asan_build" "$root/build-asan/build.log"
[ "$ordinary" -eq 0 ] || exit "$ordinary"

"$root/scripts/fuzz.sh" --build-only > "$root/build-fuzz/build.log" 2>&1 &
fuzz_build=$!
# Under the sanitizers every start of the game costs seconds: the crash test kills it at 20
# moments there (100 in the ordinary build) and the soak plays an hour and a half.
sanitized=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ZANDOR_CRASH_MOMENTS=20 ZANDOR_SOAK_DAYS=0.0625 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" || sanitized=$?
finish "$fuzz_build" "$root/build-fuzz/build.log"
[ "$sanitized" -eq 0 ] || exit "$sanitized"

# Every loader fuzzed for a bounded time from the seeds in fuzz/corpus/ (ZANDOR_FUZZ_SECONDS each).
"$root/scripts/fuzz.sh" --run-only

# The browser version: the page played in headless Chromium.
finish "$web_libs" "$root/build-web/libs.log"
"$root/scripts/web-test.sh"
