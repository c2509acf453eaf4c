#pragma once
#include "GeneralNivel1.h"

// A GeneralNivel1 with a second picture of each direction, shown in turn
// with the first: frames 0 to 15 the first set, 16 to 31 the second (frame
// d + 16 is the second picture of direction d).
class Enemigo2Frames : public GeneralNivel1 {
public:
    Enemigo2Frames();
    explicit Enemigo2Frames(int n);

    void setIntervaloFrames(int n) { intervaloFrames = n; }

    // The picture of the set due on this cycle, blitted with the sprite's
    // opacity. The second set's frame stays selected until the next move
    // picks a frame, so the hit test of this frame sees what was drawn.
    void dibujar(SDL_Surface* destino);
    // One hit; at 0 or below: its kind's sound, 10 points, reset and its
    // kind's explosion. Returns the hits left.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);

    int intervaloFrames = 2;  // cycles each set is shown
};
