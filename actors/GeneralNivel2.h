#pragma once
#include "VoladorGrande.h"

// The medium flyers, seen from above in one of four facings (0 down, 1 left,
// 2 up, 3 right) that the first movement fixes. Frames: facing k shows 3k
// and 3k + 1 in turn as it walks, and 3k + 2 after a hit.
class GeneralNivel2 : public VoladorGrande {
public:
    static constexpr int impactos = 10;

    GeneralNivel2();
    explicit GeneralNivel2(int n);

    // As VoladorGrande's; the first movement of an empty table also fixes
    // the facing: down when dy > 0, up when dy < 0, else left when dx < 0,
    // else right.
    void addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame);
    // The hit picture once after a hit, else the walk stepping every 3
    // cycles; blitted without the sprite's opacity.
    void dibujar(SDL_Surface* destino);
    // One hit (shown at the next draw); at 0 or below: sound, 100 points,
    // reset, explosion.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, tables empty, no gift, no hit shown, 10 hits; the facing and
    // the frame stay.
    void iniciar();
    void setImpacto(int i) { impacto = i; }

    int impacto = 0;
    int orientacion = 0;
};
