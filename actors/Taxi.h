#pragma once
#include "GeneralNivel1.h"

// The taxi.
class Taxi : public GeneralNivel1 {
public:
    Taxi();
    explicit Taxi(int n);

    // Inactive and ready for reuse.
    void iniciar();
};
