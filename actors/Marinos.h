#pragma once
#include "Enemigo.h"

// The sea creatures that surface and dive.
class Marinos : public Enemigo {
public:
    Marinos();
    explicit Marinos(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
