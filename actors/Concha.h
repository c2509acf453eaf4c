#pragma once
#include "Enemigo.h"

// The shell.
class Concha : public Enemigo {
public:
    Concha();
    explicit Concha(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
