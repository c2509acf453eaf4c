#pragma once
#include <SDL.h>

#include "Elemento.h"

// One ball of the amarillo power, thrown up from below the play area at a
// random place and speed.
class Balon : public Elemento {
public:
    Balon();
    explicit Balon(int n);

    // A new random launch below the play area.
    void iniciar();
    void mover();
    // Next picture every fourth cycle; a whole blit at the truncated place.
    void dibujar(SDL_Surface* destino);
    // A bounce off a side.
    void cambiarVelHorizontal() { velHorizontal = -velHorizontal; }

    int ciclos = 0;
    int velHorizontal = 0;
    int velVertical = 0;  // negative: up
};
