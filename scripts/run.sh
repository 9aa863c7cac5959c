#!/usr/bin/env bash
# Builds the program and starts it on the sample heating project (or on the project given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
project="${1:-examples/Heizung.kx}"
exec build/bin/kalvex "$(realpath "$project")"
