#pragma once
#include "EnemigoConTorreta.h"

// The tank.
class Tanque : public EnemigoConTorreta {
public:
    Tanque();
    explicit Tanque(int n);
};
