#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 (address and undefined-behaviour sanitizers on)
# and runs each for a bounded time from the seed corpus kept in fuzz/corpus/. Any crash,
# sanitizer report or leak fails the run; the input that caused it is left in the fuzz
# build's artifacts folder.
#   scripts/fuzz.sh [--build-only | --run-only] [SECONDS_PER_TARGET]   (default 20, or ZANDOR_FUZZ_SECONDS)
# --build-only builds the targets and stops; --run-only runs what an earlier build made.
# ZANDOR_JOBS limits the build's parallel jobs on a shared machine (default: ninja's own).
# The loaders resolve pictures, sounds and templates against a built content pack:
# ZANDOR_FUZZ_CONTENT, else the pack of build/ when it is there, else the fuzz tree's own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=1
run=1
case "${1:-}" in
  --build-only) run=0; shift ;;
  --run-only) build=0; shift ;;
esac
seconds="${1:-${ZANDOR_FUZZ_SECONDS:-20}}"
dir="$root/build-fuzz"
content="${ZANDOR_FUZZ_CONTENT:-}"
if [ -z "$content" ] && [ -d "$root/build/content/Config" ]; then content="$root/build/content"; fi
if [ "$build" -eq 1 ]; then
  mkdir -p "$dir"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DZANDOR_FUZZ=ON -DZANDOR_SANITIZE=ON -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF \
    ${content:+-DZANDOR_FUZZ_CONTENT="$content"} > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
  jobs=(${ZANDOR_JOBS:+-j "$ZANDOR_JOBS"})
  ninja -C "$dir" "${jobs[@]}" zandor_fuzz
  if [ -z "$content" ]; then
    # No pack built elsewhere: the fuzz tree makes its own (media generation included).
    ASAN_OPTIONS=detect_leaks=0 ninja -C "$dir" "${jobs[@]}" zandor_content
  fi
fi
[ "$run" -eq 1 ] || exit 0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for corpus in "$root"/fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  target="$dir/fuzz/fuzz_$name"
  [ -x "$target" ] || { echo "fuzz: no target for corpus $name"; failed+=("$name"); continue; }
  # New inputs go to a scratch corpus in the build tree; the repository's seeds stay as they are.
  work="$dir/corpus/$name"
  artifacts="$dir/artifacts/$name/"
  mkdir -p "$work" "$artifacts"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$artifacts" "$work" "$corpus" > "$dir/$name.log" 2>&1; then
    tail -n 60 "$dir/$name.log"
    failed+=("$name")
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$dir/$name.log" | sed "s/^/  /"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $dir/artifacts/)"
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a crash or a sanitizer report"
