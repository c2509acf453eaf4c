#pragma once
#include <SDL.h>

#include "Elemento.h"

// Pick-up kinds; `ninguno` only as an enemy's gift.
namespace TipoAgregador {
enum : int { agPoder = 0, agVida = 1, agDisparo = 2, ninguno = 3 };
}

// A pick-up: drifts into the play area, bounces inside it for a while and
// then flies off, unless the hero takes it first. Kind k shows the pictures
// 9k to 9k + 8.
class Agregador : public Elemento {
public:
    static const int fotosPorTipo = 9;

    Agregador();
    explicit Agregador(int n);

    // A random x from 150 to 359, just above the play area.
    void posicionAleatoria();
    // Inactive, speed (4, 4), cycle 0, at a random start; the picture stays.
    void iniciar();
    void mover();
    // Next picture of its kind every third cycle; a whole blit.
    void dibujar(SDL_Surface* destino);
    // The kind and its first picture.
    void setTipo(int k);
    int getTipo() { return tipo; }
    void setAgCiclos(int n) { agCiclos = n; }
    void setAgX(int n) { x = float(n); }
    void setAgY(int n) { y = float(n); }
    void setAgDX(int n) { agDX = n; }
    void setAgDY(int n) { agDY = n; }

    int agCiclos = 0;
    int tipo = TipoAgregador::agPoder;
    int agDX = 4;
    int agDY = 4;
};
