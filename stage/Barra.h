#pragma once
#include <SDL.h>

class Elemento;
class Intercom;
class Juego;

// The HUD bar on the right of the play area.
class Barra {
public:
    static const int numRetratos = 4;

    explicit Barra(Juego* juego);
    ~Barra();
    Barra(const Barra&) = delete;
    Barra& operator=(const Barra&) = delete;

    void dibujarBarra(SDL_Surface* screen, Juego* juego, Intercom* intercom);

    // Portraits of the callers 1, 2, 4 and 5; frame 0 shows the gates closed.
    Elemento* retratos[numRetratos] = {};
};
