#pragma once
#include "GeneralNivel1.h"

// The taxi: a turning ground vehicle with the 16 direction frames only.
class Taxi : public GeneralNivel1 {
public:
    static constexpr int impactos = 6;

    Taxi();
    explicit Taxi(int n);

    // The ground vehicles' store (GeneralNivel1::addMovimientoTerrestre).
    void addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame);
    // One hit; at 0 or below: sound, 150 points, reset, car explosion.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, tables empty, no gift, 6 hits.
    void iniciar();
};
