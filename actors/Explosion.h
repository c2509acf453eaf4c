#pragma once
#include <SDL.h>

// The one owner of every explosion animation.
class Explosion {
public:
    explicit Explosion(SDL_Surface* screen);

    // Every explosion gone.
    void iniciar();
};
