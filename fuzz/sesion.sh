#!/usr/bin/env bash
# A fuzzing session of one target over several workers, until a number of
# executions in all, in a build made with clang and ZAMBOMELON_FUZZ=ON:
#
#   fuzz/sesion.sh <build> <target> [workers] [executions] [libFuzzer options...]
#   fuzz/sesion.sh build-sanitizer guion 4 10000000
#
# Targets: urarlib, guion, configuracion, mapa. The corpus stays in
# <build>/fuzz/corpus/<target> (seeded on first use) and grows from session
# to session; what fails lands in <build>/fuzz/hallazgos/<target>, to be
# fixed and then copied into fuzz/regresiones/<target>/. The last lines give
# the figures: executions, time and findings.
set -euo pipefail

if [ $# -lt 2 ]; then
    sed -n '2,13p' "$0"
    exit 2
fi
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
objetivo=$2
trabajadores=${3:-4}
ejecuciones=${4:-10000000}
shift $(( $# < 4 ? $# : 4 ))

programa=$build/fuzz/fuzz_$objetivo
[ -x "$programa" ] || { echo "Falta $programa (cmake -DZAMBOMELON_FUZZ=ON con clang)"; exit 1; }

corpus=$build/fuzz/corpus/$objetivo
hallazgos=$build/fuzz/hallazgos/$objetivo
registros=$build/fuzz/registros/$objetivo
mkdir -p "$corpus" "$hallazgos" "$registros"

# Seeds, on first use.
if [ -z "$(ls -A "$corpus")" ]; then
    case $objetivo in
    urarlib)
        cp "$raiz"/../shared/fixtures/rar/*.rar "$corpus"/ 2>/dev/null || true
        # The small archives of the data pack, encrypted with the game's password.
        find "$build/data" -maxdepth 1 -type f -size -64k \( -name '*.z*' ! -name '*.zttf' \) \
            -exec cp {} "$corpus"/ \; 2>/dev/null || true
        ;;
    guion)
        for f in "$raiz"/datapack/fuentes/*/*.zxml; do
            cp "$f" "$corpus/$(basename "$(dirname "$f")")-$(basename "$f")"
        done
        ;;
    configuracion | mapa)
        cp "$raiz/fuzz/semillas/$objetivo"/* "$corpus"/
        ;;
    esac
fi

opciones=(-artifact_prefix="$hallazgos/" -timeout=20)
case $objetivo in
urarlib) opciones+=(-max_len=65536) ;;
guion) opciones+=(-dict="$raiz/fuzz/guion.dict" -max_len=16384) ;;
configuracion) opciones+=(-max_len=4096) ;;
# The archive listings the reader keeps from one input to the next look
# like leaks to the per-input check; the replayed inputs are checked whole.
mapa) opciones+=(-max_len=8192 -detect_leaks=0) ;;
esac

por_trabajador=$(( (ejecuciones + trabajadores - 1) / trabajadores ))
inicio=$(date +%s)
(cd "$registros" && rm -f fuzz-*.log &&
    "$programa" -jobs="$trabajadores" -workers="$trabajadores" -runs="$por_trabajador" \
        "${opciones[@]}" "$@" "$corpus" > sesion.log 2>&1) || true
fin=$(date +%s)

# The first process copies each worker's log into its own as the worker
# ends: per worker, its "Done" line, or the last count of one that stopped
# on a finding.
total=$(awk '
    /^==================/ { if (n != "") t += n; n = "" }
    /^#[0-9]+/ { n = substr($1, 2) }
    /^Done [0-9]+ runs/ { n = $2 }
    END { if (n != "") t += n; print t + 0 }' "$registros/sesion.log")
echo "objetivo: $objetivo"
echo "trabajadores: $trabajadores"
echo "ejecuciones: $total"
echo "segundos: $(( fin - inicio ))"
echo "corpus: $(ls "$corpus" | wc -l) entradas"
echo "hallazgos: $(ls "$hallazgos" | wc -l)"
ls "$hallazgos"
