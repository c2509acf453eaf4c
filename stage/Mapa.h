#pragma once
#include <SDL.h>

class Juego;

// The vertically scrolling tile map of a mission.
class Mapa {
public:
    Mapa();

    void dibujarMapa(SDL_Surface* screen);
    void dibujarElementos(SDL_Surface* screen, Juego* juego);
    // The map restarts at chunk `zona` (13 rows of 13 tiles), at speed 2.
    void iniciar(int zona);
    void setVelocidad(int v) { velocidad = v; }
    void play() { velocidad = 2; }

    int fila = 2431;  // top-left visible cell
    int desplazamiento = 0;
    int velocidad = 2;
};
