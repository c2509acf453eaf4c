#!/usr/bin/env bash
# The test suite as on a slow, busy machine: every SDL_Flip waits a few
# milliseconds more (scripts/volcado_lento.c, preloaded) and every test
# program runs on one processor. A test whose result depends on wall time
# or on when a thread ends fails here.
#
#   scripts/maquina_lenta.sh [carpeta de compilación] [argumentos de ctest]
#
# The build folder (build unless told) must be built already. VOLCADO_LENTO_MS
# (3 unless told) is the wait of each flip, CPU the processor (0 unless
# told), JOBS the test programs run at once on it (4 unless told). In a
# sanitizer build the preload comes after the sanitizer's runtime, which
# is told not to mind.
#
#   scripts/maquina_lenta.sh build -R test_pantalla --repeat until-fail:5
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$PWD

carpeta=$(cd "${1:-build}" && pwd)
shift || true
cpu=${CPU:-0}
jobs=${JOBS:-4}
export VOLCADO_LENTO_MS=${VOLCADO_LENTO_MS:-3}

biblioteca="$carpeta/volcado_lento.so"
cc -O2 -Wall -Wextra -shared -fPIC -o "$biblioteca" "$raiz/scripts/volcado_lento.c" -ldl

echo "== cada volcado espera $VOLCADO_LENTO_MS ms; procesador $cpu; $jobs programas a la vez"
cd "$carpeta"
LD_PRELOAD="$biblioteca${LD_PRELOAD:+:$LD_PRELOAD}" \
    ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    taskset -c "$cpu" ctest --output-on-failure -j "$jobs" "$@"
