#!/usr/bin/env bash
# Wall and CPU time from the start of the real program to its first cover
# frame, under a virtual X server, over several fresh starts (see
# bench/primer_fotograma.cpp, built beside the program in <build>/bench).
#
#   bench/portada_x11.sh <zambomelon> <data folder> [starts]
set -u
juego=$(readlink -f "$1")
datos=$(readlink -f "$2")
veces=${3:-9}
medidor=$(dirname "$juego")/bench/primer_fotograma

command -v Xvfb >/dev/null || { echo "Falta Xvfb"; exit 77; }
[ -x "$medidor" ] || { echo "Falta $medidor"; exit 1; }
source "$(dirname "$0")/../scripts/servidor_x.sh"
servidor_x zambomelon-portada "$datos" || { echo "Xvfb no arrancó"; exit 1; }
"$medidor" "$juego" "$datos" "$veces"
