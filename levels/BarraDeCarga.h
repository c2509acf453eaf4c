#pragma once
#include <SDL.h>

#include "Elemento.h"

// The progress bar of the loading screens: a border, the bar picture cut to
// the progress, and an end cap at the progress point.
class BarraDeCarga : public Elemento {
public:
    BarraDeCarga(SDL_Surface* screen, int total, int x, int y);
    ~BarraDeCarga();
    BarraDeCarga(const BarraDeCarga&) = delete;
    BarraDeCarga& operator=(const BarraDeCarga&) = delete;

    // Centres the bar on (x, y).
    void setPosicion(int px, int py);
    void setTotalCarga(int total);
    void actualizarCarga() { carga++; }
    void dibujar(SDL_Surface* destino);

    int carga = 1;
    int totalCarga;
    int anchoBarra = 210;
    int altoBarra = 16;
    SDL_Rect rectDestino = {0, 0, 0, 0};
    SDL_Rect rectOrigen = {0, 0, 0, 0};
    Elemento* borde;
    Elemento* finBarra;
};
