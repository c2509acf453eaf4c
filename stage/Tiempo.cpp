#include "Tiempo.h"

Tiempo::Tiempo() {}

void Tiempo::CargarCarnaval() {}

void Tiempo::CargarNieve() {}

void Tiempo::CargarLluvia() {}

void Tiempo::iniciar() {
    velocidadNiebla = 0;
    velocidadNubes = 0;
    contadorNieve = -1;
    nieveActiva = 0;
    lluviaActiva = 0;
    carnavalActivo = 0;
}

void Tiempo::dibujarNubes(SDL_Surface*) {}

void Tiempo::dibujarNiebla(SDL_Surface*) {}

void Tiempo::dibujarNieve(SDL_Surface*) {}

void Tiempo::dibujarLluvia(SDL_Surface*) {}

void Tiempo::dibujarCarnaval(SDL_Surface*) {}

void Tiempo::unLoad() {}
