#!/usr/bin/env bash
# Fuzzes every reader of outside files for SECONDS each (default 60), then sends random
# input to every window. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Builds with clang and the sanitizers in build-san/ (KALVEX_FUZZ_BUILD to change it). Each
# target starts from the corpus kept in the repository (fuzz/corpus/TARGET/) and the
# repository's own files of its kind, and keeps what it finds in build-san/fuzz/corpus/TARGET/,
# so the next run goes on from there; scripts/fuzz-merge.sh folds that into the kept corpus.
# A crash, sanitizer report, hang
# or failed round trip is kept as fuzz/crashes/TARGET/crash-... (replay it with
# build-san/fuzz/TARGET FILE); the script then ends with status 1.
# The window run sends KALVEX_MONKEY_EVENTS events to each window (default 100 per second
# of SECONDS; 0 leaves it out), from the seed KALVEX_MONKEY_SEED (default: random).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds="${1:-60}"
shift || true
build="${KALVEX_FUZZ_BUILD:-build-san}"
source fuzz/seeds.sh
targets=("${fuzz_targets[@]}")
[ $# -eq 0 ] || targets=("$@")

bash scripts/deps.sh clang-14 libclang-rt-14-dev
# The build of scripts/sanitize.sh; only what this script runs is built here.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DKALVEX_FUZZ=ON -DKALVEX_BUILD_BENCH=OFF
fi
cmake --build "$build" -j2 --target fuzzers

# A small quarantine: freed memory comes back soon, so pages stay mapped (four times the
# speed here); a use after free is still found while the freed block waits in it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
log="$build/fuzz/runs.tsv"
failed=()
for t in "${targets[@]}"; do
  seeds="$build/fuzz/seeds/$t"
  corpus="$build/fuzz/corpus/$t"
  kept="fuzz/corpus/$t"
  crashes="fuzz/crashes/$t"
  make_seeds "$t" "$seeds"
  mkdir -p "$corpus" "$kept" "$crashes"
  echo "== $t: $seconds s"
  out="$build/fuzz/$t.log"
  status=0
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -dict=fuzz/kalvex.dict -artifact_prefix="$root/$crashes/" -print_final_stats=1 \
      "$corpus" "$kept" "$seeds" >"$out" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$out" | tail -1 || true)
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -Is)" "$t" "$seconds" "${runs:-0}" "${cov:-}" \
      "$status" >>"$log"
  echo "   ${runs:-0} inputs, $cov, $(ls "$kept" | wc -l) kept files, $(ls "$corpus" | wc -l) new"
  if [ "$status" -ne 0 ]; then
    grep -E '^(==[0-9]+==ERROR|SUMMARY|kalvex fuzz:|.*runtime error:|ALARM|artifact_prefix|Test unit written)' \
      "$out" | head -8 || true
    failed+=("$t")
  fi
done

events="${KALVEX_MONKEY_EVENTS:-$((seconds * 100))}"
if [ "$events" -gt 0 ]; then
  cmake --build "$build" -j2 --target test_monkey
  seed="${KALVEX_MONKEY_SEED:-$(((RANDOM << 15) | RANDOM))}"
  echo "== windows: $events random events each, seed $seed"
  status=0
  # Qt Test stops a test function after five minutes; a long run takes longer per window.
  # In the tests' own environment: a private home, no desktop settings.
  KALVEX_MONKEY_EVENTS="$events" KALVEX_MONKEY_SEED="$seed" \
    QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-$((300000 + events * 20))}" \
    sh tests/testenv.sh "$build/fuzz/monkey-env" "$build/bin/test_monkey" \
    >"$build/fuzz/monkey.log" 2>&1 || status=$?
  grep -E '^(PASS|FAIL|QDEBUG|Totals)' "$build/fuzz/monkey.log" || true
  if [ "$status" -ne 0 ]; then
    tail -30 "$build/fuzz/monkey.log"
    failed+=(test_monkey)
  fi
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in ${failed[*]} (logs in $build/fuzz/, inputs in fuzz/crashes/)"
  exit 1
fi
echo "fuzz.sh: no findings"
