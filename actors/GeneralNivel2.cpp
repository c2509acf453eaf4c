/*
 * Medium flyers shown in one of four facings that step between two walk pictures and flash a hit
 * picture; movement comes from VoladorGrande, and each death uses one fixed row: explosion sound,
 * 100 points, medium explosion.
 */
#include "GeneralNivel2.h"

#include "Audio.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const Muerte muerte = {-1, EfectoSonido::explosion, 100, TipoElemento::expNavemed};

}  // namespace

GeneralNivel2::GeneralNivel2() : GeneralNivel2(1) {}

GeneralNivel2::GeneralNivel2(int n) : VoladorGrande(n) { impactosParaMorir = impactos; }

void GeneralNivel2::addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame) {
    // (0, -3) faces 2 and (-1, 0) faces 1; (0, 0) faces 3.
    if (numMovimientos == 0) orientacion = dy > 0 ? 0 : dy < 0 ? 2 : dx < 0 ? 1 : 3;
    VoladorGrande::addMovimiento(tipo, ciclos, dx, dy, nFrame);
}

void GeneralNivel2::dibujar(SDL_Surface* destino) {
    const int primero = 3 * orientacion;
    if (impacto == 1) {
        selFrame(primero + 2);
        impacto = 0;
    } else if (ciclos % 3 == 0) {
        // Any frame other than 3k, such as the hit picture, steps back to 3k.
        selFrame(actualFrame == primero ? primero + 1 : primero);
    }
    volcar(destino, false);
}

int GeneralNivel2::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    setImpacto(1);  // also on the killing hit
    return muerte.golpear(*this, audio, juego, explosion);
}

void GeneralNivel2::iniciar() {
    Enemigo::iniciar();
    impacto = 0;
    impactosParaMorir = impactos;
}
