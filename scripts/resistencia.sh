#!/usr/bin/env bash
# The long soak: the game played with random keys across the missions under
# AddressSanitizer and LeakSanitizer, 100000 gameplay frames unless told.
#
#   scripts/resistencia.sh [fotogramas] [carpeta de compilación]
#
# Prints the frames, the time, the resident memory after the warm-up and at
# the end, and the growth of the heap from one start of a mission to the
# next; fails on a crash, a sanitizer report, a leak or a growth of 5 MiB.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$PWD

fotogramas=${1:-100000}
carpeta=${2:-build-resistencia}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$carpeta" -DCMAKE_BUILD_TYPE=Debug -DZAMBOMELON_SANITIZE=ON -DZAMBOMELON_BENCH=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$carpeta" -j "$jobs" --target test_pantalla

cd "$carpeta"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$raiz/tests/lsan.supp:print_suppressions=0" \
    ZAMBOMELON_RESISTENCIA="$fotogramas" \
    ./tests/test_pantalla --gtest_filter='ResistenciaTest.*'
