#!/usr/bin/env bash
# How much of the readers and the calculation the fuzz corpora reach. Builds the fuzz
# targets with clang's source coverage in build-cov/, runs each once over its seeds and
# the corpus kept in the repository (fuzz/corpus/TARGET) and prints the lines covered per
# source file; the start-up readers share one source file, so their lines are also
# counted together. Usage: scripts/fuzz-coverage.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-cov
source fuzz/seeds.sh
targets=("${fuzz_targets[@]}")
[ $# -eq 0 ] || targets=("$@")

bash scripts/deps.sh clang-14 libclang-rt-14-dev llvm-14
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DKALVEX_FUZZ=ON -DKALVEX_BUILD_UI=OFF \
        -DKALVEX_BUILD_TESTS=OFF -DKALVEX_BUILD_BENCH=OFF \
        "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping"
fi
cmake --build "$build" -j2 --target fuzzers

mkdir -p "$build/cov"
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=0}"
for t in "${targets[@]}"; do
  seeds="$build/cov/seeds/$t"
  make_seeds "$t" "$seeds"
  mkdir -p "fuzz/corpus/$t"
  rm -f "$build/cov/$t".*.profraw
  LLVM_PROFILE_FILE="$build/cov/$t.%p.profraw" "$build/fuzz/$t" -runs=0 \
      "fuzz/corpus/$t" "$seeds" >"$build/cov/$t.log" 2>&1
  llvm-profdata-14 merge -sparse -o "$build/cov/$t.profdata" "$build/cov/$t".*.profraw
  echo "== $t ($(ls "fuzz/corpus/$t" "$seeds" | wc -l) inputs)"
  llvm-cov-14 report "$build/fuzz/$t" -instr-profile="$build/cov/$t.profdata" \
      src/files src/calc |
      awk 'NR > 2 && !/^-/ && NF >= 10 && $8 > 0 {
             printf "  %-26s %5s lines, %5s missed, %7s covered\n", $1, $8, $9, $10 }'
done

startup=()
for t in "${targets[@]}"; do
  case "$t" in fuzz_settings | fuzz_fluid | fuzz_roughness | fuzz_pipes | fuzz_zeta | fuzz_plausibility) startup+=("$t") ;; esac
done
if [ ${#startup[@]} -gt 1 ]; then
  llvm-profdata-14 merge -sparse -o "$build/cov/startup.profdata" $(printf "$build/cov/%s.profdata " "${startup[@]}")
  objects=()
  for t in "${startup[@]:1}"; do objects+=(-object "$build/fuzz/$t"); done
  echo "== ${startup[*]} together"
  llvm-cov-14 report "$build/fuzz/${startup[0]}" "${objects[@]}" \
      -instr-profile="$build/cov/startup.profdata" src/files/startup.cpp |
      awk 'NR > 2 && !/^-/ && NF >= 10 && $8 > 0 {
             printf "  %-26s %5s lines, %5s missed, %7s covered\n", $1, $8, $9, $10 }'
fi
