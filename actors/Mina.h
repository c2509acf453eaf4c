#pragma once
#include "Enemigo.h"

// The sea mine.
class Mina : public Enemigo {
public:
    Mina();
    explicit Mina(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
