/*
 * A sea mine that drifts 2 px per cycle to one side. It rises through frames 0 to 9 during its
 * first 100 cycles, then sinks one frame per 4 cycles and resets below frame 0. Only the fully
 * surfaced frame can be hit.
 */
#include "Mina.h"

#include <cstdlib>

#include "Audio.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

// No points (0) and no explosion (-1); only the sound plays.
const Muerte muerte = {TipoElemento::mina, EfectoSonido::explosion, 0, -1};

const int deriva = 2;
const int frameSuperficie = 9;
const int periodoFrames = 4;
const int ultimoCicloSubiendo = 100;

}  // namespace

// The default constructor picks the side with rand(); the sized one keeps the default of 2, to the
// right.
Mina::Mina() : direccionX(std::rand() % 2 ? -deriva : deriva) {}

Mina::Mina(int n) : Enemigo(n) {}

void Mina::direccion(int d) { direccionX = d == 1 ? -deriva : deriva; }

void Mina::mover() {
    ciclos++;
    addX(float(direccionX));
}

void Mina::dibujar(SDL_Surface* destino) {
    fantasma = actualFrame == frameSuperficie ? 0 : 1;
    if (ciclos % periodoFrames == 0) {
        // Rising one frame per 4 cycles reaches frame 9 at cycle 36, where it holds. After cycle
        // 100 it sinks: frame 8 at 104 and down to frame 0 at 136, then it resets at 140.
        if (ciclos <= ultimoCicloSubiendo) {
            if (actualFrame < frameSuperficie) selFrame(actualFrame + 1);
        } else if (actualFrame - 1 < 0) {
            iniciar();
            selFrame(0);
        } else {
            selFrame(actualFrame - 1);
        }
    }
    volcar(destino, true);
}

int Mina::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    return muerte.golpear(*this, audio, juego, explosion);
}

void Mina::iniciar() {
    Enemigo::iniciar();
    impactosParaMorir = impactos;
    selFrame(0);
}
