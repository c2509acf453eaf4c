/*
 * A sea creature that falls by `moverY` each cycle and loops its animation. After a countdown it
 * steps its frames back until it resets. Its death is taken from a table row chosen by its kind.
 */
#include "Marinos.h"

#include "Audio.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const Muerte muertes[] = {
    {TipoElemento::cangrebot, EfectoSonido::explosion_agua, 150, TipoElemento::expCangrebot},
    {TipoElemento::purpito, EfectoSonido::explosion_agua, 150, TipoElemento::expPurpito},
};
// Any kind not in the table dies like the crab.
const Muerte& muerteSinTipo = muertes[0];

const int ultimoEmergiendo = 2;  // frames 0 to 2: no hits taken
const int primeroBucle = 4, ultimoBucle = 6;
const int periodoFrames = 5;

}  // namespace

Marinos::Marinos() {}

Marinos::Marinos(int n) : Enemigo(n) {}

void Marinos::mover() {
    ciclos++;
    addY(float(moverY));
}

void Marinos::dibujar(SDL_Surface* destino) {
    // Frames 0 to 2 are ghosts, so the creature cannot be hit while emerging.
    fantasma = actualFrame >= 0 && actualFrame <= ultimoEmergiendo ? 1 : 0;
    // The frame steps every 5 of the counted cycles, and frame 6 wraps to 4. The cycles are
    // counted only by mover.
    if (ciclos % periodoFrames == 0) selFrame(actualFrame >= ultimoBucle ? primeroBucle : actualFrame + 1);
    // A value of -1 never reaches 0, because only positive values count down.
    if (tiempoEsconderse > 0) tiempoEsconderse--;
    // At 0, each draw steps one frame back. On a draw where the forward step also ran, the two
    // steps cancel.
    if (tiempoEsconderse == 0) {
        // Below frame 0 the dive is over: the creature is reset and not drawn this time.
        if (actualFrame - 1 < 0) {
            iniciar();
            return;
        }
        selFrame(actualFrame - 1);
    }
    volcar(destino, true);
}

int Marinos::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    return Muerte::de(muertes, tipoElemento, muerteSinTipo).golpear(*this, audio, juego, explosion);
}

void Marinos::iniciar() {
    Enemigo::iniciar();
    moverY = 2;
    tiempoEsconderse = -1;
    impactosParaMorir = impactos;
    selFrame(0);
}
