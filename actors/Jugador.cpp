#include "Jugador.h"

Jugador::Jugador(int n) : Elemento(n) {}

Jugador::~Jugador() { delete disparoJugador; }

void Jugador::cargarSprites(SDL_Surface*) {
    if (!disparoJugador) disparoJugador = new DisparoJugador();
}

void Jugador::setEstado(int e) {
    estado = e;
    if (e == EstadoJugador::entrando) {
        x = float(260 - getAncho() / 2);
        y = float(480 + getAlto());
    }
}

void Jugador::unLoad() { Elemento::unLoad(); }
