#pragma once
#include "Enemigo.h"

// Car models: model k shows frame 2k driving down the screen and 2k + 1
// driving up.
namespace ModeloCoche {
enum : int {
    cmercedes_cr = 0,
    cmercedes_gr = 1,
    cmercedes_rj = 2,
    cautobus = 3,
    ckadett_az = 4,
    ckadett_rj = 5,
    ckadett_vd = 6,
    cpicasso_az = 7,
    cpicasso_gr = 8,
    cpicasso_vi = 9,
    cseicento_gr = 10,
    csmart_am = 11,
    csmart_az = 12,
    csmart_ve = 13,
};
}

// A plain car that drives along its lane by its movement table (it plays
// only `recto`).
class CocheSimple : public Enemigo {
public:
    static constexpr int impactos = 2;

    CocheSimple();
    explicit CocheSimple(int n);

    // Model k, showing its picture driving down.
    void selCoche(int k);
    // The plain store; a first movement that does not go down turns the car
    // to its model's picture driving up.
    void addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame);
    // One cycle of its table; the argument is not used.
    void mover(int);
    void dibujar(SDL_Surface* destino);
    // One hit; at 0 or below: sound, 50 points, a car explosion (without a
    // wreck once the boss part began or the map stopped), reset.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, tables empty, no gift, 2 hits, frame 0; the model stays.
    void iniciar();

    int modelo = ModeloCoche::cmercedes_cr;
};
