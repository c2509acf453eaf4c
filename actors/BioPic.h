#pragma once
#include "Enemigo.h"

// The pop-up figure of the third mission's party.
class BioPic : public Enemigo {
public:
    BioPic();
    explicit BioPic(int n);

    // Hidden and inactive.
    void iniciar();
    // Its next 40 firings are skipped.
    void bloquearDisparos() { bloqueoDisparos = 40; }

    int bloqueoDisparos = 0;
};
