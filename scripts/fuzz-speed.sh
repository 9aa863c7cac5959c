#!/usr/bin/env bash
# Inputs per second of fuzz targets with sessions kept from input to input (as scripts/fuzz.sh
# runs them) and with a new session for every input (KALVEX_FUZZ_FRESH_SESSIONS=1), side by
# side in one run: each target SECONDS long in each way, the two ways taking turns ROUNDS
# times, all from the same seeds and the same random seed, run under nice. Besides inputs
# per second of wall time it prints inputs per second of the CPU time the fuzzer got, which
# stays fair when other work shares the machine.
# Usage: scripts/fuzz-speed.sh [SECONDS] [ROUNDS] [TARGET...] (default 40 1 fuzz_project fuzz_calc)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-40}"
rounds="${2:-1}"
shift 2 || shift $# || true
targets=(fuzz_project fuzz_calc)
[ $# -eq 0 ] || targets=("$@")
build="${KALVEX_FUZZ_BUILD:-build-san}"
source fuzz/seeds.sh
[ -x "$build/fuzz/${targets[0]}" ] || { echo "build $build first (scripts/fuzz.sh 0 builds it)" >&2; exit 64; }
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"
work="$build/fuzz/speed"
printf '%-14s %-6s %5s %10s %9s %9s %13s\n' target way round inputs seconds "inputs/s" "inputs/CPU-s"
for t in "${targets[@]}"; do
  for ((r = 1; r <= rounds; ++r)); do
    for way in kept fresh; do
      # The examples and test files only, so that both ways start alike.
      make_seeds "$t" "$work/seeds"
      rm -rf "$work/corpus" && mkdir -p "$work/corpus"
      flag=0
      [ "$way" = kept ] || flag=1
      start=$(date +%s.%N)
      KALVEX_FUZZ_FRESH_SESSIONS=$flag /usr/bin/time -f '%U %S' -o "$work/time" \
        nice -n 19 "$build/fuzz/$t" -max_total_time="$seconds" -seed=1 -timeout=10 \
        -rss_limit_mb=2048 -dict=fuzz/kalvex.dict -print_final_stats=1 \
        "$work/corpus" "$work/seeds" >"$work/$t.$way.log" 2>&1
      end=$(date +%s.%N)
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.$way.log")
      read -r user sys <"$work/time"
      awk -v t="$t" -v w="$way" -v r="$r" -v n="$runs" -v s="$start" -v e="$end" -v u="$user" \
          -v y="$sys" 'BEGIN { printf "%-14s %-6s %5d %10d %9.1f %9.0f %13.0f\n",
                               t, w, r, n, e - s, n / (e - s), n / (u + y) }'
    done
  done
done
