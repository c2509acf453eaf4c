#pragma once
#include "Enemigo.h"

// The medium flyers.
class GeneralNivel2 : public Enemigo {
public:
    GeneralNivel2();
    explicit GeneralNivel2(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
