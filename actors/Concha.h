#pragma once
#include "Enemigo.h"

// A shell that swims open and, told to stop, sinks and closes; closed it
// takes no hits. Frames: 0 to 2 swimming open, 3 closing, 4 closed.
class Concha : public Enemigo {
public:
    static constexpr int impactos = 10;

    Concha();
    explicit Concha(int n);

    // The plain store; the frame is stored and not used.
    void addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame);
    // One cycle: `recto` swims open, `parar` sinks 2 px and closes.
    void mover();
    // Every 4 cycles a closed shell closes one step further and an open one
    // swims (0, 1, 2, 1, ...).
    void dibujar(SDL_Surface* destino);
    // Closed: nothing, 0. Open: one hit; at 0 or below: sound, 200 points,
    // explosion (without a wreck while the map is stopped), reset.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, tables empty, no gift, 10 hits, frame 0, open.
    void iniciar();

    bool cerrada = false;
};
