#pragma once
#include "Enemigo.h"

// The big flyers, with a shadow and damage fires.
class GeneralNivel3 : public Enemigo {
public:
    GeneralNivel3();
    explicit GeneralNivel3(int n);

    // Inactive and ready for reuse.
    void iniciar();
    void unLoad();
};
