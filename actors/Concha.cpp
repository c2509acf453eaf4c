/*
 * Moves a shell by its movement table and animates it. recto swims it open, and parar sinks it 2
 * px and marks it closed. dibujar runs the swimming or closing pictures every 4 cycles.
 * addImpactosParaMorir ignores a closed shell and otherwise picks the death by whether the map is
 * stopped.
 */
#include "Concha.h"

#include "Audio.h"
#include "Juego.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const Muerte muerte = {TipoElemento::konsha, EfectoSonido::explosion, 200, TipoElemento::expCoche};
const Muerte muerteMapaParado = {TipoElemento::konsha, EfectoSonido::explosion, 200, TipoElemento::expCocheSinRestos};

const int frameCerrando = 3, frameCerrada = 4;
const int periodoFrames = 4;

}  // namespace

Concha::Concha() : Concha(1) {}

Concha::Concha(int n) : Enemigo(n) { impactosParaMorir = impactos; }

void Concha::addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame) {
    Enemigo::addMovimiento(tipo, ciclos, dx, dy, nFrame);
}

void Concha::mover() {
    const MovimientoEnemigo* m = avanzarMovimiento();
    if (!m) return;
    if (m->tipo == TipoMovimiento::recto) {
        addX(float(m->x));
        addY(float(m->y));
        cerrada = false;
    } else if (m->tipo == TipoMovimiento::parar) {
        addY(2);
        cerrada = true;
    }
}

void Concha::dibujar(SDL_Surface* destino) {
    if (ciclos % periodoFrames == 0) {
        if (cerrada) {
            // Closing climbs from whatever swim frame it shows up to frame 4 and stays there: from
            // 1 it goes 2, 3, 4.
            if (actualFrame < frameCerrada) selFrame(actualFrame + 1);
        } else {
            // A shell reopening from frame 4 jumps back to 0 before the swim step.
            if (actualFrame > frameCerrando) selFrame(0);
            selSiguienteFrame_ReboteHasta(frameCerrando);
        }
    }
    volcar(destino, true);
}

int Concha::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    // Returns 0 without counting the hit, scoring or exploding.
    if (cerrada) return 0;
    const bool mapaParado = juego && juego->getMapaParado();
    // A null juego uses the death with a wreck.
    return (mapaParado ? muerteMapaParado : muerte).golpear(*this, audio, juego, explosion);
}

void Concha::iniciar() {
    Enemigo::iniciar();
    impactosParaMorir = impactos;
    selFrame(0);
    cerrada = false;
}
