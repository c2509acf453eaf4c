#pragma once
#include "GeneralNivel1.h"

// A GeneralNivel1 with a second set of direction frames shown in turn.
class Enemigo2Frames : public GeneralNivel1 {
public:
    Enemigo2Frames();
    explicit Enemigo2Frames(int n);

    void setIntervaloFrames(int n) { intervaloFrames = n; }

    int intervaloFrames = 0;
};
