#pragma once
#include "Enemigo2Frames.h"

// The helicopter: a two-picture steering flyer (its loader shows each set
// for one cycle).
class Helicoptero : public Enemigo2Frames {
public:
    Helicoptero();
    explicit Helicoptero(int n);
};
