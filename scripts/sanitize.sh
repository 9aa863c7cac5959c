#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer (with the
# float-to-integer and integer checks) in build-san/, with the fuzz targets, and runs every
# test there: any sanitizer report ends its test with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang-14 libclang-rt-14-dev
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++-14 -DKALVEX_FUZZ=ON -DKALVEX_BUILD_BENCH=OFF
cmake --build build-san -j2
ctest --test-dir build-san --output-on-failure -j2
