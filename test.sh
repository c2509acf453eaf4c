#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/dependencias.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

# The sanitizer build uses the data pack just built instead of making it again.
cmake -S . -B build-sanitizer -DCMAKE_BUILD_TYPE=Debug -DZAMBOMELON_SANITIZE=ON -DZAMBOMELON_FUZZ=ON \
    -DZAMBOMELON_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZAMBOMELON_DATOS="$PWD/build/data"
cmake --build build-sanitizer -j "$jobs"
(cd build-sanitizer && ctest --output-on-failure -j "$jobs")
