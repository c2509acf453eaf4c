#pragma once
#include "Enemigo.h"

// One of the third mission's gods.
class JefeFase3 : public Enemigo {
public:
    JefeFase3();
    explicit JefeFase3(int n);
};
