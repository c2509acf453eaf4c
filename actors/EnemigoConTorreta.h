#pragma once
#include "GeneralNivel1.h"

// A vehicle with a turret that aims at the hero.
class EnemigoConTorreta : public GeneralNivel1 {
public:
    EnemigoConTorreta();
    explicit EnemigoConTorreta(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
