#pragma once
#include "EnemigoConTorreta.h"

// The yacht.
class Yate : public EnemigoConTorreta {
public:
    Yate();
    explicit Yate(int n);
};
