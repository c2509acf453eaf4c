#pragma once
#include "Elemento.h"

// Pick-up kinds.
namespace TipoAgregador {
enum : int { agPoder = 0, agVida = 1, agDisparo = 2, ninguno = 3 };
}

// A pick-up that drifts into the play area until the hero takes it.
class Agregador : public Elemento {
public:
    Agregador();
    explicit Agregador(int n);

    // Inactive and ready for reuse.
    void iniciar();
    // A random start just above the play area.
    void posicionAleatoria();
};
