#pragma once
#include <SDL.h>

// The weather overlays: fog, clouds, carnival confetti, snow and rain.
class Tiempo {
public:
    Tiempo();

    void CargarCarnaval();
    void CargarNieve();
    void CargarLluvia();
    // Every layer stopped.
    void iniciar();
    void playNubes() { velocidadNubes = 3; }
    void playNiebla() { velocidadNiebla = 3; }
    void playCarnaval() { carnavalActivo = 1; }
    void stopCarnaval() { carnavalActivo = 0; }
    void dibujarNubes(SDL_Surface* screen);
    void dibujarNiebla(SDL_Surface* screen);
    void dibujarNieve(SDL_Surface* screen);
    void dibujarLluvia(SDL_Surface* screen);
    void dibujarCarnaval(SDL_Surface* screen);
    void unLoad();

    int velocidadNiebla = 0;
    int velocidadNubes = 0;
    int contadorNieve = -1;
    int nieveActiva = 0;
    int lluviaActiva = 0;
    int carnavalActivo = 0;
};
