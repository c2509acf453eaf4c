#pragma once
#include <SDL.h>

// The first boss, the crab: a set of part sprites around an anchor point.
class JefeFase1 {
public:
    explicit JefeFase1(SDL_Surface* screen);

    // The fighting state of a new fight.
    void iniciar();
    void unLoad();
    // Its next 40 firings are skipped.
    void bloquearDisparos() { bloqueoDisparos = 40; }

    int contador = 0;
    int activo = 1;
    int impactosParaMorir = 220;
    int bloqueoDisparos = 0;
};
