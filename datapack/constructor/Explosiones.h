#pragma once
#include <string>

#include "Receta.h"

// Explosion, splash and smoke frames from one parametric description: the
// recipe gives the kind, the size, the frame and the frame count, and a seed.
class Explosiones {
public:
    static std::string svg(const Pieza& p);
};
