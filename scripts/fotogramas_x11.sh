#!/usr/bin/env bash
# Frame times of the real program played in a real window (a virtual X
# server), with keys sent through the X server as a player's are: fire held,
# arrows at random, now and then a screenshot, the pause, the power
# selection, a power, a radio answer. The program must come from a build
# configured with -DZAMBOMELON_MEDIR_FOTOGRAMAS=ON: it then logs every pass
# of its main loop over 20 ms with its steps, and the longest pass of each
# state when it ends. The hero keeps his lives (ZAMBOMELON_MEDIR_VIDAS).
#
#   scripts/fotogramas_x11.sh <zambomelon> <data folder> <inicio> <seconds> [core] [log]
#
# <inicio> is "jugar" (mission 1 from its start, with its intro) or a
# mission code of the menu ("astillero", "chirigota", "cangrejo", ...).
# The program, its X server and the key sender run on <core> when given.
# With CERRAR naming a program, the window is closed at the end as by its
# close button: CERRAR is called with the window's id (build/tests/ventana_x11
# does it); otherwise the program is killed.
set -u
juego=$(readlink -f "$1")
datos=$(readlink -f "$2")
inicio=$3
segundos=$4
nucleo=${5:-}
registro=${6:-fotogramas-$inicio.log}
titulo="Zambomelon: El super-heroe del puerto"

for h in Xvfb xdotool; do
    command -v "$h" >/dev/null || { echo "Falta $h"; exit 77; }
done
fijar=()
[ -n "$nucleo" ] && fijar=(taskset -c "$nucleo")

source "$(dirname "$0")/servidor_x.sh"
servidor_x zambomelon-fotogramas "$datos" || { echo "Xvfb no arrancó"; exit 1; }
mkdir -p "$tmp/home/.zambomelon"
printf 'vol_musica:2\nvol_sonido:2\nace_hardware:1\nvel_juego:1\nfullscreen:0\nbpp:1\n' \
    > "$tmp/home/.zambomelon/opciones.dat"
(cd "$tmp/juego" && exec env HOME="$tmp/home" ZAMBOMELON_MEDIR_VIDAS=1 "${fijar[@]}" stdbuf -oL "$juego" \
    >"$tmp/salida" 2>"$registro") &
pid=$!

esperar_menu || exit 1

ventana=$(xdotool search --name "$titulo" | head -n 1)
[ -n "$ventana" ] || { echo "no hay ventana"; exit 1; }
xdotool windowfocus --sync "$ventana" 2>/dev/null || xdotool windowfocus "$ventana"

x() { "${fijar[@]}" xdotool "$@"; }
pulsar() { x key --delay 60 "$@"; sleep 0.15; }

if [ "$inicio" = jugar ]; then
    pulsar Return
else
    pulsar Down Down Down Down Return
    sleep 0.5
    x type --delay 80 "$inicio"
    pulsar Return
fi
echo "$(date +%T) jugando $inicio $segundos s" >&2

flechas=(Up Down Left Right)
fin=$((SECONDS + segundos))
x keydown Control_L
while [ $SECONDS -lt $fin ]; do
    kill -0 "$pid" 2>/dev/null || { echo "el programa terminó durante el juego"; break; }
    f=${flechas[RANDOM % 4]}
    x keydown "$f"
    sleep "0.$((2 + RANDOM % 6))"
    x keyup "$f"
    case $((RANDOM % ${ACCIONES:-60})) in
    0) pulsar s ;;
    1) pulsar p; sleep 1; pulsar p ;;
    2) pulsar Shift_R; sleep 0.5; pulsar Right; sleep 0.3; pulsar Shift_R ;;
    3 | 4 | 5) pulsar space ;;
    6 | 7) pulsar Alt_L ;;
    8) pulsar "$((1 + RANDOM % 4))" ;;
    esac
    # Key-up events can be lost to a pass that reads none: fire stays held.
    x keydown Control_L
done
x keyup Control_L

# The window closed as by its close button: the program prints its figures.
[ -x "${CERRAR:-}" ] && "$CERRAR" "$ventana" >/dev/null 2>&1
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; echo "no terminó al cerrar la ventana"; }
pid=
grep "^medida:" "$registro"
