#pragma once
#include "Enemigo.h"

// The generic small flyer that steers by its movement table.
class GeneralNivel1 : public Enemigo {
public:
    GeneralNivel1();
    explicit GeneralNivel1(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
