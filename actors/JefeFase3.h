#pragma once
#include "Enemigo.h"

class Audio;
class Explosion;
class Juego;

// One of the third mission's gods.
class JefeFase3 : public Enemigo {
public:
    JefeFase3();
    explicit JefeFase3(int n);

    // One hit; the hits left (below 1: beaten).
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);

    // Its next 40 firings are skipped.
    void bloquearDisparos() { bloqueoDisparos = 40; }

    int bloqueoDisparos = 0;
};
