/*
 * Moves and draws one pick-up. iniciar places it inactive above the play area. Each mover call
 * adds (agDX, agDY), and on cycles 14 to 399 flips a speed component near the edges of a 520 x 480
 * area. After cycle 399 it resets itself once it is off screen. dibujar steps the picture within
 * its kind every third cycle and blits it whole.
 */
#include "Agregador.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Cycles of the bounce: before it the pick-up comes in from outside, after
// it it flies off.
const int primerCicloRebote = 14;
const int ultimoCicloRebote = 399;
const int margen = 5;

// Clamps to the Sint16 range before the cast, so a far-off position cannot overflow SDL_Rect's
// fields; the cast then truncates toward zero.
Sint16 aPantalla(float v) { return Sint16(std::max(-32768.0f, std::min(32767.0f, v))); }

}  // namespace

Agregador::Agregador() {}

Agregador::Agregador(int n) : Elemento(n) {}

void Agregador::posicionAleatoria() {
    // rand() % 360 gives 0 to 359, and anything under 150 becomes 150 (40 gives 150), so 150 comes
    // up far more often than other values.
    const int px = std::rand() % 360;
    x = float(std::max(px, 150));
    y = float(-getAlto());
}

void Agregador::iniciar() {
    agDX = 4;
    agDY = 4;
    activo = 0;
    agCiclos = 0;
    posicionAleatoria();
}

void Agregador::mover() {
    agCiclos++;
    x += agDX;
    y += agDY;
    if (agCiclos >= primerCicloRebote && agCiclos <= ultimoCicloRebote) {
        // For a 40 px wide sprite the flip happens at x >= 475 or x < 5.
        if (x >= 520 - margen - getAncho() || x < margen) agDX = -agDX;
        if (y >= 480 - margen - getAlto() || y < margen) agDY = -agDY;
    } else if (agCiclos > ultimoCicloRebote && fueraLimitesDePantalla()) {
        iniciar();
        activo = 0;
    }
}

void Agregador::dibujar(SDL_Surface* destino) {
    if (agCiclos % 3 == 0) {
        const int primera = tipo * fotosPorTipo;
        const int siguiente = actualFrame + 1;
        // Wraps at the end of the kind's run: kind 2 shows 18 to 26, and from 26 the next frame,
        // 27, is past 26, so it goes back to 18.
        selFrame(siguiente > primera + fotosPorTipo - 1 ? primera : siguiente);
    }
    SDL_Surface* s = getSurface();
    if (!s || !destino) return;
    SDL_SetAlpha(s, SDL_SRCALPHA | (s->flags & SDL_RLEACCELOK), Uint8(alpha & 0xFF));
    SDL_Rect lugar = {aPantalla(x), aPantalla(y), 0, 0};
    SDL_BlitSurface(s, nullptr, destino, &lugar);
}

void Agregador::setTipo(int k) {
    tipo = k;
    selFrame(k * fotosPorTipo);
}
