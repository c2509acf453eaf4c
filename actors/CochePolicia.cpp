/*
 * Sets up the police car with 6 hits and an 8-cycle picture interval. Each hit goes through a
 * shared Muerte record for its kind (200 points, car explosion). A reset runs GeneralNivel1's
 * reset and then restores the hit count.
 */
#include "CochePolicia.h"

#include "Audio.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const Muerte muerte = {TipoElemento::cpolicia, EfectoSonido::explosion, 200, TipoElemento::expCoche};

}  // namespace

CochePolicia::CochePolicia() : CochePolicia(1) {}

CochePolicia::CochePolicia(int n) : Enemigo2Frames(n) {
    impactosParaMorir = impactos;
    intervaloFrames = 8;
}

void CochePolicia::addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame) {
    addMovimientoTerrestre(tipo, ciclos, dx, dy, nFrame, false);
}

int CochePolicia::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    return muerte.golpear(*this, audio, juego, explosion);
}

void CochePolicia::iniciar() {
    GeneralNivel1::iniciar();
    impactosParaMorir = impactos;
}
