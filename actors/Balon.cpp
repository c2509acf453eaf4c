/*
 * Launches, moves and draws one ball. iniciar picks a random start below the play area and an
 * upward speed, mover adds both speeds each cycle, and dibujar steps the picture every fourth
 * cycle.
 */
#include "Balon.h"

#include <algorithm>
#include <cstdlib>

namespace {

Sint16 aPantalla(float v) { return Sint16(std::max(-32768.0f, std::min(32767.0f, v))); }

}  // namespace

Balon::Balon() : Balon(1) {}

Balon::Balon(int n) : Elemento(n) { iniciar(); }

void Balon::iniciar() {
    ciclos = 0;
    int r = std::rand();
    // Folds rand() into 0 to 400; 400 itself only when rand() returns exactly 400.
    if (r > 400) r %= 400;
    x = float(r);
    y = float(std::rand() % 900 + 480);
    const int v = std::rand() % 12 + 18;
    // Near the left edge (x up to 99) it always heads right at 18 to 29 px; elsewhere it picks a
    // side at random.
    if (x <= 99)
        velHorizontal = v;
    else
        velHorizontal = std::rand() % 2 == 0 ? -v : v;
    // Upward speed of 25 to 34 px per cycle.
    velVertical = -(std::rand() % 10 + 25);
}

void Balon::mover() {
    ciclos++;
    x += velHorizontal;
    y += velVertical;
}

void Balon::dibujar(SDL_Surface* destino) {
    if (ciclos % 4 == 0) selSiguienteFrame();
    SDL_Surface* s = getSurface();
    if (!s || !destino) return;
    SDL_SetAlpha(s, SDL_SRCALPHA | (s->flags & SDL_RLEACCELOK), Uint8(alpha & 0xFF));
    SDL_Rect lugar = {aPantalla(x), aPantalla(y), 0, 0};
    SDL_BlitSurface(s, nullptr, destino, &lugar);
}
