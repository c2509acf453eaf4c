#pragma once
#include "Enemigo.h"

// A sea creature that surfaces, shoots, and may dive again. Frames: 0 to 2
// emerging (no hits taken), 3 surfaced, 4 to 6 its loop.
class Marinos : public Enemigo {
public:
    static constexpr int impactos = 10;

    Marinos();
    explicit Marinos(int n);

    // One cycle: it falls by `moverY`.
    void mover();
    // Steps its frames every 5 cycles (0 to 6 once, then 4 to 6 over and
    // over), counts down to its dive and steps back while diving; once the
    // frame would go below 0 it is reset and not drawn.
    void dibujar(SDL_Surface* destino);
    // One hit; at 0 or below: sound, 150 points, reset, its kind's explosion.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, falling at 2, never diving, 10 hits, frame 0, tables empty,
    // no gift.
    void iniciar();
    void setTiempoEsconderse(int t) { tiempoEsconderse = t; }
    void setMoverY(int v) { moverY = v; }

    int moverY = 2;
    int tiempoEsconderse = -1;  // draws left before it dives; -1 never
};
