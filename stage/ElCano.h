#pragma once
#include <SDL.h>

#include "Elemento.h"

// The tall ship of the second mission: it sails down the left of the play
// area, slides a ramp out to its right and back, and sails off. Scenery only.
class ElCano : public Elemento {
public:
    static constexpr int xBarco = -30;
    static constexpr int bajadaRampa = 163;  // the ramp's top below the ship's top
    static constexpr int rampaCerrada = 56;  // the ramp's x from the ship's x
    static constexpr int rampaAbiertaX = 128;
    static constexpr int pasoRampa = 2;

    ElCano();
    ~ElCano();
    ElCano(const ElCano&) = delete;
    ElCano& operator=(const ElCano&) = delete;

    // The ship's and the ramp's pictures.
    void cargarSprites();
    // Just above the play area, inactive, speed 3, ramp closed.
    void iniciar();
    void mover();
    // The ship's picture at (x, y) with its opacity.
    void dibujar(SDL_Surface* screen);
    // Slides the ramp a step toward open or closed, and draws it.
    void dibujarRampa(SDL_Surface* screen);
    void setVelocidad(int v) { velocidad = v; }
    void setRampaAbierta(bool a) { rampaAbierta = a; }

    int velocidad = 3;  // pixels a frame, down
    Elemento* rampa = nullptr;
    bool rampaAbierta = false;
};
