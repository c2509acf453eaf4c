#!/usr/bin/env bash
# The program as a player starts it: under a virtual X server, in a working
# folder that holds the data pack, with a fresh home folder. It waits for
# the window, checks its caption, takes a screenshot of the cover, closes
# the window and checks how the program ended and what it left in the user
# folder.
# Usage: fin_a_fin.sh <zambomelon> <ventana_x11> <data folder>
set -u
juego=$(readlink -f "$1")
cerrar=$(readlink -f "$2")
datos=$(readlink -f "$3")
titulo="Zambomelon: El super-heroe del puerto"

fallo() {
    echo "FALLO: $*"
    for f in salida errores; do
        [ -s "$tmp/$f" ] && { echo "--- $f:"; tail -n 40 "$tmp/$f"; }
    done
    exit 1
}

for h in Xvfb xwininfo xprop import identify; do
    command -v "$h" >/dev/null || { echo "Falta $h (scripts/dependencias.sh lo instala): prueba omitida"; exit 77; }
done
[ -f "$datos/portada.zin" ] || { echo "FALLO: no hay pack de datos en $datos"; exit 1; }

source "$(dirname "$0")/../../scripts/servidor_x.sh"
servidor_x zambomelon-fin-a-fin "$datos" || fallo "Xvfb no arrancó: $(cat "$tmp/xvfb")"
(cd "$tmp/juego" && exec env HOME="$tmp/home" "$juego" >"$tmp/salida" 2>"$tmp/errores") &
pid=$!

id=
for _ in $(seq 600); do
    id=$(xwininfo -name "$titulo" 2>/dev/null | awk '/Window id:/ {print $4}')
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || fallo "el programa terminó sin abrir su ventana"
    sleep 0.1
done
[ -n "$id" ] || fallo "no apareció la ventana \"$titulo\""

caption=$(xprop -id "$id" WM_NAME)
[ "$caption" = "WM_NAME(STRING) = \"$titulo\"" ] || fallo "título de la ventana: $caption"

# The cover plays first: the first frame that is not black.
visto=0
for _ in $(seq 150); do
    if import -window "$id" "$tmp/portada.png" 2>/dev/null; then
        media=$(identify -format '%[fx:mean]' "$tmp/portada.png" 2>/dev/null || echo 0)
        if awk -v m="$media" 'BEGIN { exit !(m > 0.01) }'; then
            visto=1
            break
        fi
    fi
    sleep 0.2
done
[ "$visto" = 1 ] || fallo "la portada no se ve: la ventana sigue en negro"
cp "$tmp/portada.png" fin_a_fin_portada.png 2>/dev/null

# Closing the window ends the game once the menu runs (the cover itself
# reads no window close): ask until it ends.
for _ in $(seq 240); do
    kill -0 "$pid" 2>/dev/null || break
    "$cerrar" "$id" >/dev/null 2>&1
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fallo "el programa no terminó al cerrar la ventana"
wait "$pid"
estado=$?
pid=
[ "$estado" = 0 ] || fallo "estado de salida $estado"
grep -qx "Gracias por jugar." "$tmp/errores" || fallo "falta \"Gracias por jugar.\" en la salida de errores"
for f in opciones.dat puntuaciones.dat; do
    [ -s "$tmp/home/.zambomelon/$f" ] || fallo "falta $f en la carpeta del usuario"
done
echo "Ventana, portada, cierre y carpeta del usuario: bien"
