#!/usr/bin/env bash
# CPU taken by the real program while its menu stands idle, under a virtual
# X server: the program starts as a player starts it, plays its cover, loads,
# and once the menu is up its processor time over some seconds of wall time
# is read from /proc. Every thread counts (the mixer's too).
#
#   bench/menu_x11.sh <zambomelon> <data folder> [seconds] [bpp option 0|1|2]
set -u
juego=$(readlink -f "$1")
datos=$(readlink -f "$2")
segundos=${3:-10}
bpp=${4:-1}

for h in Xvfb; do
    command -v "$h" >/dev/null || { echo "Falta $h"; exit 77; }
done
source "$(dirname "$0")/../scripts/servidor_x.sh"
servidor_x zambomelon-menu "$datos" || { echo "Xvfb no arrancó"; exit 1; }
mkdir -p "$tmp/home/.zambomelon"
printf 'vol_musica:2\nvol_sonido:2\nace_hardware:1\nvel_juego:1\nfullscreen:0\nbpp:%s\n' "$bpp" \
    > "$tmp/home/.zambomelon/opciones.dat"
# Line-buffered, so that the line that says the load ended shows in time.
(cd "$tmp/juego" && exec env HOME="$tmp/home" stdbuf -oL "$juego" >"$tmp/salida" 2>"$tmp/errores") &
pid=$!

# The common load ends with this line; the menu is drawn from the next tick.
esperar_menu || exit 1

hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
c0=$(cpu)
t0=$(date +%s.%N)
sleep "$segundos"
c1=$(cpu)
t1=$(date +%s.%N)
awk -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v bpp="$bpp" \
    'BEGIN { printf "menú ocioso (opción bpp %s): %.1f %% de un núcleo\n", bpp, 100 * c / hz / (t1 - t0) }'
