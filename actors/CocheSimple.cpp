/*
 * Drives a plain car along its movement table and chooses its death. While the game is in its
 * final part or the map is stopped, the explosion leaves no wreck.
 */
#include "CocheSimple.h"

#include "Audio.h"
#include "Juego.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const Muerte muerte = {TipoElemento::cocheSimple, EfectoSonido::explosion, 50, TipoElemento::expCoche};
const Muerte muerteSinRestos = {TipoElemento::cocheSimple, EfectoSonido::explosion, 50,
                                TipoElemento::expCocheSinRestos};

}  // namespace

CocheSimple::CocheSimple() : CocheSimple(1) {}

CocheSimple::CocheSimple(int n) : Enemigo(n) { impactosParaMorir = impactos; }

void CocheSimple::selCoche(int k) {
    modelo = k;
    // Model 5 shows frame 10 driving down and 11 driving up.
    selFrame(2 * k);
}

void CocheSimple::addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame) {
    // Only the first stored movement counts: with dy <= 0 (up or still) the frame goes from 2k to
    // 2k + 1. Later movements never turn the car.
    if (numMovimientos == 0 && dy <= 0) selFrame(actualFrame + 1);
    Enemigo::addMovimiento(tipo, ciclos, dx, dy, nFrame);
}

void CocheSimple::mover(int) {
    const MovimientoEnemigo* m = avanzarMovimiento();
    // Other movement kinds, or a used-up table, leave the car where it is.
    if (!m || m->tipo != TipoMovimiento::recto) return;
    addX(float(m->x));
    addY(float(m->y));
}

void CocheSimple::dibujar(SDL_Surface* destino) { volcar(destino, true); }

int CocheSimple::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    // A null juego counts as neither case, so the death with a wreck is used.
    const bool sinRestos = juego && (juego->getEnFinal() || juego->getMapaParado());
    return (sinRestos ? muerteSinRestos : muerte).golpear(*this, audio, juego, explosion);
}

void CocheSimple::iniciar() {
    Enemigo::iniciar();
    impactosParaMorir = impactos;
    selFrame(0);
}
