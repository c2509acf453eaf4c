#pragma once
#include <SDL.h>

#include "Elemento.h"

// The ship set piece of the second mission, with its ramp.
class ElCano : public Elemento {
public:
    ElCano();
    ~ElCano();
    ElCano(const ElCano&) = delete;
    ElCano& operator=(const ElCano&) = delete;

    // Just above the play area, inactive, ramp closed.
    void iniciar();
    void mover();
    void dibujar(SDL_Surface* screen);
    void dibujarRampa(SDL_Surface* screen);
    void setVelocidad(int v) { velocidad = v; }
    void setRampaAbierta(bool a) { rampaAbierta = a; }

    int ciclos = 0;
    int velocidad = 3;
    Elemento* rampa = nullptr;
    bool rampaAbierta = false;
};
