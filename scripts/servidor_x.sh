# Running the real program as a player starts it, under a virtual X server.
# Source this file, then call
#   servidor_x <name> <data folder>
# It makes a scratch folder $tmp (removed on exit) holding juego/, a working
# folder with the data pack linked in as data/, and home/, an empty home
# folder; starts Xvfb and exports DISPLAY and SDL's drivers. The caller
# starts the program and puts its process id in $pid, so that it is killed
# on exit too. It returns 1, with Xvfb's messages in $tmp/xvfb, when the
# server does not start.

limpiar_servidor_x() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}

servidor_x() {
    tmp=$(mktemp -d "/tmp/$1-XXXXXX")
    xvfb=
    pid=
    trap limpiar_servidor_x EXIT

    # A display of its own: Xvfb writes the number it took. Without -noreset
    # the server resets whenever its last client leaves, and refuses
    # connections meanwhile: SDL's first probe of the display would make the
    # next one fail.
    Xvfb -displayfd 5 -noreset -screen 0 800x600x24 -nolisten tcp 5>"$tmp/display" 2>"$tmp/xvfb" &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    [ -s "$tmp/display" ] || return 1
    export DISPLAY=":$(head -n 1 "$tmp/display")"

    mkdir -p "$tmp/juego" "$tmp/home"
    ln -s "$2" "$tmp/juego/data"
    export SDL_VIDEODRIVER=x11    # never SDL's text-mode fallbacks
    export SDL_AUDIODRIVER=dummy  # no sound card here
}

# Waits for the menu of the program started with its standard output in
# $tmp/salida (line-buffered): the common load ends with its line, and the
# menu glides in during the next seconds. Returns 1, with a line, when the
# program ends first or the menu does not come.
esperar_menu() {
    for _ in $(seq 600); do
        grep -q "Cargados elementos comunes" "$tmp/salida" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || { echo "el programa terminó antes del menú"; return 1; }
        sleep 0.1
    done
    grep -q "Cargados elementos comunes" "$tmp/salida" || { echo "el menú no llegó"; return 1; }
    sleep 3
}
