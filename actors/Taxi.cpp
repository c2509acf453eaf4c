/*
 * A taxi built with 6 hits. Its moves are stored as ground moves, and its death plays the
 * explosion sound, gives 150 points, shows the car explosion and resets it.
 */
#include "Taxi.h"

#include "Audio.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const Muerte muerte = {TipoElemento::taxi, EfectoSonido::explosion, 150, TipoElemento::expCoche};

}  // namespace

// The default constructor delegates with a size of 1.
Taxi::Taxi() : Taxi(1) {}

Taxi::Taxi(int n) : GeneralNivel1(n) { impactosParaMorir = impactos; }

void Taxi::addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame) {
    // Always passes false as the last flag of the shared ground-move store.
    addMovimientoTerrestre(tipo, ciclos, dx, dy, nFrame, false);
}

int Taxi::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    return muerte.golpear(*this, audio, juego, explosion);
}

void Taxi::iniciar() {
    GeneralNivel1::iniciar();
    impactosParaMorir = impactos;
}
