#pragma once
#include "Enemigo.h"

// The carnival float.
class Carroza : public Enemigo {
public:
    Carroza();
    explicit Carroza(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
