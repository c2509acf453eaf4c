#pragma once
#include "Enemigo2Frames.h"

// The motor boat.
class AutoMarino : public Enemigo2Frames {
public:
    AutoMarino();
    explicit AutoMarino(int n);
};
