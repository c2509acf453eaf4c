#pragma once
#include "Enemigo.h"

class Audio;
class Explosion;
class Juego;

// A tower of the first boss.
class TorreBalneario : public Enemigo {
public:
    TorreBalneario();
    explicit TorreBalneario(int n);

    // One hit; the hits left (below 1: beaten).
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);

    // Inactive and ready for reuse.
    void iniciar();
};
