#!/usr/bin/env bash
# Runs the extraction benchmark, then times unar on the same archives,
# extracting to tmpfs. unar's own start-up (an lsar listing of the same
# archive) is subtracted to give its extraction rate.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/bench_urarlib
fixtures=../shared/fixtures/rar
"$bench" --benchmark_min_time=1
out=/dev/shm/zambomelon-unar
rm -rf "$out"; mkdir -p "$out"

seconds() {  # best of 5 runs of a command
    local best=999999 t0 t1 t
    for _ in 1 2 3 4 5; do
        t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N)
        t=$(( (t1 - t0) / 1000 )); (( t < best )) && best=$t
    done
    echo "$best"
}

printf '\n%-28s %10s %12s %12s\n' "unar" "bytes" "wall ms" "net MB/s"
while IFS='|' read -r label archive entry password size; do
    full=$archive; [ -f "$full" ] || full=$fixtures/$archive
    total=$(seconds unar -q -f -D -p "$password" -o "$out" "$full" "$entry")
    start=$(seconds lsar "$full")
    net=$(( total > start ? total - start : 1 ))
    printf '%-28s %10d %12.1f %12.1f\n' "$label" "$size" "$(echo "$total/1000" | bc -l)" \
        "$(echo "$size/$net" | bc -l)"
done <<'LIST'
stored-crypt20-20MiB|/dev/shm/zambomelon-bench/stored20.rar|grande.bin|clave de banco|20971520
unpack15/exe|Rar15.rar|EXE\TEST.EXE||45056
unpack15/jpg|Rar15.rar|JPG\TEST.JPG||40372
unpack15/wav|BoatModernEnglish-regular-unpack15-win.rar|BoatModernEnglish.wav||56464
unpack20/exe|Rar2.rar|exe\test.exe||45056
unpack20/jpg|Rar2.rar|jpg\test.jpg||40372
unpack20/wav|BoatModernEnglish-regular-unpack20.rar|BoatModernEnglish.wav||56464
unpack20/audio-wav|BoatModernEnglish-audio-text-unpack20.rar|BoatModernEnglish.wav||56464
unpack20/m5|test_v2.rar|p5.bin||16384
unpack20/audio-3ch|test_v2.rar|pMM.bin||16384
unpack20/m5-crypt20|derived-methods-crypt20.rar|p5.bin|password|16384
unpack20/solid|test_v2solid5.rar|p5_solid.bin||16384
LIST
