#pragma once
#include "EnemigoConTorreta.h"

// The yacht: a turret vehicle of the harbour, 10 hits.
class Yate : public EnemigoConTorreta {
public:
    Yate();
    explicit Yate(int n);
};
