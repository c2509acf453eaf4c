#pragma once
#include "Enemigo2Frames.h"

// The police car: a turning ground vehicle with two pictures per direction,
// shown in turn every 8 cycles.
class CochePolicia : public Enemigo2Frames {
public:
    static constexpr int impactos = 6;

    CochePolicia();
    explicit CochePolicia(int n);

    // The ground vehicles' store (GeneralNivel1::addMovimientoTerrestre).
    void addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame);
    // One hit; at 0 or below: sound, 200 points, reset, car explosion.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, tables empty, no gift, 6 hits.
    void iniciar();
};
