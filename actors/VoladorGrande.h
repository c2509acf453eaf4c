#pragma once
#include "Enemigo.h"

// The table rules of the larger generic flyers (GeneralNivel2,
// GeneralNivel3): smooth stops and starts. A stop after another entry brakes
// first for 10 cycles at the previous speed; a straight run after a stop
// first accelerates for 10 cycles at its own speed. Those entries come in
// front of the movement and do not shorten it.
class VoladorGrande : public Enemigo {
public:
    static constexpr int duracionAutomatica = 10;

    VoladorGrande();
    explicit VoladorGrande(int n);

    // Appends a movement of `ciclos` cycles (-1: endless), after its braking
    // or accelerating entry; the frame is stored and not used.
    void addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame);
    // One cycle: `recto`, `frenar` and `acelerar` move, every other kind
    // stands. The argument is not used.
    void mover(int);
};
