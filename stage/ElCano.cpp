/*
 * A scenery ship that iniciar puts just above the play area at x -30; each mover call lowers it by
 * velocidad pixels and keeps the ramp 163 pixels below its top. dibujar blits the ship straight at
 * its coordinates, and each dibujarRampa call slides the ramp 2 pixels toward its open or closed
 * place.
 */
#include "ElCano.h"

#include "Fotos.h"

namespace {

const char* const archivoBarco = "data/elcano.zim";

}  // namespace

ElCano::ElCano() : Elemento(1) {}

ElCano::~ElCano() {
    Fotos::liberar({this, rampa});
    delete rampa;
}

void ElCano::cargarSprites() {
    Fotos::poner(this, 0, Fotos::cargar(archivoBarco, "elcano.zimp"));
    if (!rampa) rampa = new Elemento(1);
    Fotos::poner(rampa, 0, Fotos::cargar(archivoBarco, "rampa.zimp"));
}

void ElCano::iniciar() {
    x = float(xBarco);
    y = float(-getAlto());
    activo = 0;
    velocidad = 3;
    rampaAbierta = false;
    if (rampa) {
        rampa->x = x + rampaCerrada;
        rampa->y = y + bajadaRampa;
    }
}

void ElCano::mover() {
    y += float(velocidad);
    if (rampa) rampa->y = y + bajadaRampa;
}

void ElCano::dibujar(SDL_Surface* screen) {
    SDL_Surface* s = getSurface();
    if (!s || !screen) return;
    SDL_SetAlpha(s, SDL_SRCALPHA | (s->flags & SDL_RLEACCELOK), Uint8(alpha & 0xFF));
    SDL_Rect lugar = {Sint16(int(x)), Sint16(int(y)), 0, 0};
    SDL_BlitSurface(s, nullptr, screen, &lugar);
}

void ElCano::dibujarRampa(SDL_Surface* screen) {
    if (!rampa) return;
    // Opening from x + 56 to x + 128 takes 36 calls, and closing takes as many.
    if (rampaAbierta && rampa->x < x + rampaAbiertaX) rampa->x += pasoRampa;
    if (!rampaAbierta && rampa->x > x + rampaCerrada) rampa->x -= pasoRampa;
    rampa->dibujar(screen);
}
