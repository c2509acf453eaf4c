#pragma once
#include "Enemigo.h"

// The plain car.
class CocheSimple : public Enemigo {
public:
    CocheSimple();
    explicit CocheSimple(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
