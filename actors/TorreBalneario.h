#pragma once
#include "Enemigo.h"

// A tower of the first boss.
class TorreBalneario : public Enemigo {
public:
    TorreBalneario();
    explicit TorreBalneario(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
