#pragma once
#include "Enemigo2Frames.h"

// The helicopter.
class Helicoptero : public Enemigo2Frames {
public:
    Helicoptero();
    explicit Helicoptero(int n);
};
