#!/usr/bin/env bash
# How the real program ends on each way out, played in a virtual X server
# with keys sent as a player's, while the pictures decoded off the main
# thread are made slower (scripts/decodificacion_lenta.c, preloaded): a
# scene read aside is then still being read when the window closes.
#
#   scripts/cierre_x11.sh <zambomelon> <ventana_x11> <data folder> <salida> [veces]
#
# <salida> is one of
#   llamada       mission 1; the window closed, as by its close button
#                 (build/tests/ventana_x11), 0 to RETRASO_MS ms (250 unless
#                 told) after the first picture decoded aside: the call's
#   jefe:<clave>  a mission code that starts at a boss ("cangrejo",
#                 "ventosas", "olimpicos"); closed the same way once the
#                 versus begins to be read
#   menu          mission 1; at the call ESC and "yes", then the menu's
#                 "salir" entry
#   portada       the window closed again and again from the cover's first
#                 frame until the program ends (the cover drops a close: the
#                 menu reads the one that ends it)
#   arranque      SDL_VIDEODRIVER naming no driver: the start fails
# Each run prints its exit status and whether it crashed (status 139 or a
# sanitizer's report) or hung (its threads' stacks are taken); each run's
# output stays in REGISTROS (cierre-registros unless told).
# DECODIFICACION_LENTA_MS is the wait of each picture (40 unless told),
# DECODIFICACION_LENTA_SALIDA_MS that of the way out (0 unless told). In
# a sanitizer build the preload comes after the sanitizer's runtime, which
# is told not to mind.
#
#   scripts/cierre_x11.sh build/zambomelon build/tests/ventana_x11 build/data llamada 10
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
juego=$(readlink -f "$1")
cerrar=$(readlink -f "$2")
datos=$(readlink -f "$3")
salida=$4
veces=${5:-1}
retraso=${RETRASO_MS:-250}
registros=$(mkdir -p "${REGISTROS:-cierre-registros}" && cd "${REGISTROS:-cierre-registros}" && pwd)
titulo="Zambomelon: El super-heroe del puerto"

for h in Xvfb xdotool xwininfo cc; do
    command -v "$h" >/dev/null || { echo "Falta $h"; exit 77; }
done
case $salida in llamada | menu | portada | arranque | jefe:?*) ;; *) echo "salida desconocida: $salida"; exit 2 ;; esac

source "$raiz/scripts/servidor_x.sh"
servidor_x zambomelon-cierre "$datos" || { echo "Xvfb no arrancó"; exit 1; }
biblioteca="$tmp/decodificacion_lenta.so"
cc -O2 -Wall -Wextra -shared -fPIC -o "$biblioteca" "$raiz/scripts/decodificacion_lenta.c" -ldl || exit 1
aviso="$tmp/aviso"

# Waits for the first picture decoded aside; false when none comes in time.
esperar_aviso() {
    for _ in $(seq 1500); do
        [ -s "$aviso" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.02
    done
    return 1
}

ventana() { xwininfo -name "$titulo" 2>/dev/null | awk '/Window id:/ {print $4}'; }
pulsar() { xdotool key --delay 60 "$@"; sleep 0.15; }

# Closes the window until the program ends (60 s at most).
cerrar_hasta_el_final() {
    for _ in $(seq 120); do
        kill -0 "$pid" 2>/dev/null || return 0
        "$cerrar" "$1" >/dev/null 2>&1
        sleep 0.5
    done
    return 1
}

una_vez() {
    rm -rf "${tmp:?}/home" "$aviso" && mkdir -p "$tmp/home"
    local driver=x11
    nota=
    [ "$salida" = arranque ] && driver=ninguno
    (cd "$tmp/juego" && exec env HOME="$tmp/home" SDL_VIDEODRIVER=$driver \
        LD_PRELOAD="$biblioteca${LD_PRELOAD:+:$LD_PRELOAD}" DECODIFICACION_LENTA_AVISO="$aviso" \
        ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        LSAN_OPTIONS="suppressions=$raiz/tests/lsan.supp:print_suppressions=0" \
        stdbuf -oL "$juego" >"$tmp/salida" 2>"$tmp/errores") &
    pid=$!
    if [ "$salida" != arranque ]; then
        local id=
        for _ in $(seq 600); do
            id=$(ventana)
            [ -n "$id" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -z "$id" ]; then
            nota="sin ventana"
        elif [ "$salida" = portada ]; then
            cerrar_hasta_el_final "$id" || nota="no terminó"
        elif ! esperar_menu >/dev/null; then
            nota="sin menú"
        else
            xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
            if [ "$salida" = llamada ] || [ "$salida" = menu ]; then
                pulsar Return
                # Return ends the intro and does nothing in play.
                sleep 2
                pulsar Return
            else
                pulsar Down Down Down Down Return
                sleep 0.5
                xdotool type --delay 80 "${salida#jefe:}"
                pulsar Return
            fi
            if ! esperar_aviso; then
                nota="sin lectura aparte"
            elif [ "$salida" = menu ]; then
                pulsar Escape
                pulsar Return
                sleep 2
                pulsar Down Down Down Down Down Down Down Return
                for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
                kill -0 "$pid" 2>/dev/null && nota="la salida del menú no terminó"
            else
                local ms=$((RANDOM % (retraso + 1)))
                sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
                nota="cierre a +$ms ms"
            fi
            cerrar_hasta_el_final "$id" || nota="$nota; no terminó"
        fi
    fi
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        command -v gdb >/dev/null && gdb -p "$pid" -batch -ex "thread apply all bt" >"$tmp/pila" 2>&1
        kill -9 "$pid"
    fi
    wait "$pid" 2>/dev/null
    estado=$?
    pid=
}

caidas=0
for n in $(seq "$veces"); do
    rm -f "$tmp/pila"
    una_vez
    for f in salida errores aviso pila; do
        [ -s "$tmp/$f" ] && cp "$tmp/$f" "$registros/$salida-$n.$f"
    done
    informe=$(grep -m 1 -E "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer" "$tmp/errores")
    if [ "$estado" = 139 ] || [ "$estado" = 134 ] || grep -qE "ERROR: AddressSanitizer|runtime error:" "$tmp/errores"; then
        fin=CAÍDA
        caidas=$((caidas + 1))
    elif [ -s "$tmp/pila" ]; then
        fin=COLGADO
        caidas=$((caidas + 1))
    else
        fin=bien
    fi
    echo "$salida $n: estado $estado, $fin${nota:+ ($nota)}${informe:+; $informe}"
done
echo "$salida: $caidas de $veces mal; registros en $registros"
