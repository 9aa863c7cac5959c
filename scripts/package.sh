#!/usr/bin/env bash
# Builds the Debian package build-deb/kalvex_VERSION-1_ARCH.deb: the program, its reference
# and help files, menu entry, icon and file type. Install it with
#   apt-get install ./build-deb/kalvex_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file find the libraries the package depends on.
bash scripts/deps.sh dpkg-dev file
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DKALVEX_BUILD_TESTS=OFF -DKALVEX_BUILD_BENCH=OFF
cmake --build build-deb
(cd build-deb && cpack -G DEB)
ls -1 build-deb/kalvex_*.deb
