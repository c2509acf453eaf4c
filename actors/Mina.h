#pragma once
#include "Enemigo.h"

// A sea mine that surfaces, drifts sideways and sinks again; it takes no
// damage in play. Frames: 0 deep to 9 fully surfaced.
class Mina : public Enemigo {
public:
    static constexpr int impactos = 8;

    // Drifting to the left or to the right at random.
    Mina();
    // Drifting to the right.
    explicit Mina(int n);

    // Drift to the left when `d` is 1, to the right for any other value.
    void direccion(int d);
    // One cycle: it drifts sideways.
    void mover();
    // Every 4 cycles one frame up while its cycle is 100 or less, one down
    // afterwards; below frame 0 it is reset. Only the surfaced frame 9 is
    // solid.
    void dibujar(SDL_Surface* destino);
    // The common form without points or explosion.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, shot table empty, no gift, 8 hits, frame 0; the drift stays.
    void iniciar();

    int direccionX = 2;  // sideways drift in px per cycle
};
