#include "ElCano.h"

ElCano::ElCano() {}

ElCano::~ElCano() { delete rampa; }

void ElCano::iniciar() {
    ciclos = 0;
    x = -30;
    y = float(-getAlto());
    activo = 0;
    velocidad = 3;
    rampaAbierta = false;
    if (rampa) {
        rampa->x = x + 56;
        rampa->y = y + 163;
    }
}

void ElCano::mover() {
    ciclos++;
    y += float(velocidad);
    if (rampa) rampa->y = y + 163;
}

void ElCano::dibujar(SDL_Surface* screen) { Elemento::dibujar(screen); }

void ElCano::dibujarRampa(SDL_Surface* screen) {
    if (!rampa) return;
    if (rampaAbierta && rampa->x < x + 128) rampa->x += 2;
    if (!rampaAbierta && rampa->x > x + 56) rampa->x -= 2;
    rampa->dibujar(screen);
}
