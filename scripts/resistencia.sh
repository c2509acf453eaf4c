#!/usr/bin/env bash
# The long soak: the game played with random keys across the missions,
# 100000 gameplay frames unless told, twice: under AddressSanitizer and
# LeakSanitizer, and in a plain build.
#
#   scripts/resistencia.sh [fotogramas] [carpeta de compilación]
#
# The sanitizer build (in the folder given) fails on a crash, a sanitizer
# report, a leak or a growth of the heap of 5 MiB from one start of a
# mission to the next; the plain build (the same folder with "-normal")
# fails on a crash or a growth of 5 MB of the resident memory from a
# mission's first start after the warm-up to a later start of it, each read
# once the allocator has given its free pages back. Each prints its frames,
# time and memory; both figures come last.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$PWD

fotogramas=${1:-100000}
carpeta=${2:-build-resistencia}
normal=$carpeta-normal
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$carpeta" -DCMAKE_BUILD_TYPE=Debug -DZAMBOMELON_SANITIZE=ON -DZAMBOMELON_BENCH=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$carpeta" -j "$jobs" --target test_pantalla
# Without the sanitizer's quarantine the resident size tells what the game holds.
cmake -S . -B "$normal" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAMBOMELON_SANITIZE=OFF -DZAMBOMELON_BENCH=OFF \
    >/dev/null
cmake --build "$normal" -j "$jobs" --target test_pantalla

# The soak in one build folder; its output is also kept in <folder>/resistencia.txt.
empapar() {
    (cd "$1" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS=detect_leaks=1 \
        LSAN_OPTIONS="suppressions=$raiz/tests/lsan.supp:print_suppressions=0" \
        ZAMBOMELON_RESISTENCIA="$fotogramas" \
        ./tests/test_pantalla --gtest_filter='ResistenciaTest.*') 2>&1 | tee "$1/resistencia.txt"
}

fallos=0
echo "== con AddressSanitizer y LeakSanitizer ($carpeta)"
empapar "$carpeta" || fallos=$((fallos + 1))
echo "== sin sanitizador ($normal)"
empapar "$normal" || fallos=$((fallos + 1))

echo "== resumen"
echo "con sanitizador: $(grep -h '^montón en uso' "$carpeta/resistencia.txt" || echo 'sin cifra')"
echo "sin sanitizador: $(grep -h '^memoria residente: crece' "$normal/resistencia.txt" || echo 'sin cifra')"
[ "$fallos" = 0 ] || { echo "la resistencia falló en $fallos de 2 compilaciones"; exit 1; }
