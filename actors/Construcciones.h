#pragma once
#include "Enemigo.h"

// The hut and the barriers.
class Construcciones : public Enemigo {
public:
    Construcciones();
    explicit Construcciones(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
