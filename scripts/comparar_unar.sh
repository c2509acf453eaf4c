#!/usr/bin/env bash
# Runs the extraction benchmark, then times unar extracting the same entries
# to tmpfs. Small entries are timed on archives that repeat the entry's block
# many times (written by the benchmark), so that unar's start-up, measured by
# an lsar listing of the same archive, can be subtracted.
set -euo pipefail
cd "$(dirname "$0")/.."
"${1:-build/bench/bench_urarlib}" --benchmark_min_time=1
dir=/dev/shm/zambomelon-bench
out=/dev/shm/zambomelon-unar
rm -rf "$out"; mkdir -p "$out"

micros() {  # best of 3 runs of a command, in microseconds
    local best=999999999 t0 t1 t
    for _ in 1 2 3; do
        t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N)
        t=$(( (t1 - t0) / 1000 )); (( t < best )) && best=$t
    done
    echo "$best"
}

rate() {  # label archive password bytes
    local total start net
    total=$(micros unar -q -f -D -p "$2" -o "$out" "$1")
    start=$(micros lsar "$1")
    net=$(( total > start ? total - start : 1 ))
    echo "$(( $3 / net ))"
}

printf '\n%-28s %12s\n' "unar (same entries)" "MB/s"
printf '%-28s %12s\n' stored-crypt20-20MiB "$(rate "$dir/stored20.rar" "clave de banco" 20971520)"
for note in "$dir"/rep-*.txt; do
    label=$(basename "$note" .txt); label=${label#rep-}
    read -r copies size < "$note"
    pw=""; [[ $label == *crypt20* ]] && pw=password
    printf '%-28s %12s\n' "$label" "$(rate "$dir/rep-$label.rar" "$pw" $(( copies * size )))"
done
