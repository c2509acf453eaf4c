#!/usr/bin/env bash
# Builds the game and its data pack, then plays from the build folder,
# which holds data/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/dependencias.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only the game and its data pack: ./test.sh builds the rest.
cmake --build build -j "$(nproc)" --target zambomelon datapack
cd build
exec ./zambomelon
