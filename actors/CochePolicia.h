#pragma once
#include "Enemigo2Frames.h"

// The police car.
class CochePolicia : public Enemigo2Frames {
public:
    CochePolicia();
    explicit CochePolicia(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
