#pragma once
#include "EnemigoConTorreta.h"

// The tank: a turret vehicle of the streets (10 hits when made; its reset
// gives it 16).
class Tanque : public EnemigoConTorreta {
public:
    Tanque();
    explicit Tanque(int n);
};
