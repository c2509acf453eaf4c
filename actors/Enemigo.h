#pragma once
#include "Elemento.h"

// The enemy base: a sprite with a movement table and a shot table.
class Enemigo : public Elemento {
public:
    Enemigo();
    explicit Enemigo(int n);
};
