#pragma once
#include "Enemigo2Frames.h"

// The motor boat: a two-picture steering enemy of the sea.
class AutoMarino : public Enemigo2Frames {
public:
    AutoMarino();
    explicit AutoMarino(int n);
};
