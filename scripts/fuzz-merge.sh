#!/usr/bin/env bash
# Folds what the fuzz runs found (build-san/fuzz/corpus/TARGET, from scripts/fuzz.sh) and the
# seeds into the corpus kept in the repository, fuzz/corpus/TARGET: libFuzzer's merge keeps
# a small set of files that reaches every branch they reach together (by branches alone,
# not how often each runs: that keeps a third of the files). Commit the result, so
# that every later run and CI start from it. Usage: scripts/fuzz-merge.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KALVEX_FUZZ_BUILD:-build-san}"
source fuzz/seeds.sh
targets=("${fuzz_targets[@]}")
[ $# -eq 0 ] || targets=("$@")
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/$t" ] || { echo "build $build first (scripts/fuzz.sh 0 builds it)" >&2; exit 64; }
  seeds="$build/fuzz/seeds/$t"
  make_seeds "$t" "$seeds"
  case "$t" in
    fuzz_project | fuzz_calc) python3 fuzz/make_seeds.py "$seeds" ;;
  esac
  found="$build/fuzz/corpus/$t"
  mkdir -p "$found" "fuzz/corpus/$t"
  merged="$build/fuzz/merged/$t"
  rm -rf "$merged" && mkdir -p "$merged"
  # The kept corpus first: of files that reach the same, merge keeps those it saw first.
  "$build/fuzz/$t" -merge=1 -use_counters=0 -timeout=10 -rss_limit_mb=2048 "$merged" "fuzz/corpus/$t" \
      "$seeds" "$found" >"$build/fuzz/$t.merge.log" 2>&1
  rm -rf "fuzz/corpus/$t" && mv "$merged" "fuzz/corpus/$t"
  echo "$t: $(ls "fuzz/corpus/$t" | wc -l) files, $(du -sk "fuzz/corpus/$t" | cut -f1) kB"
done
