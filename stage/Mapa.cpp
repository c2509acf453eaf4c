#include "Mapa.h"

Mapa::Mapa() {}

void Mapa::dibujarMapa(SDL_Surface*) {}

void Mapa::dibujarElementos(SDL_Surface*, Juego*) {}

void Mapa::iniciar(int zona) {
    fila = 2600 - 169 * (zona + 1);
    desplazamiento = 0;
    velocidad = 2;
}
