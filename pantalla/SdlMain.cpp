#include <SDL.h>

#include <cstdio>

#include "Pantalla.h"

Pantalla* pantalla = nullptr;

int SDL_main(int, char*[]) {
    pantalla = new Pantalla();
    // Without SDL or a video mode nothing can be drawn.
    const bool arrancada = pantalla->screen != nullptr;
    if (arrancada) pantalla->ejecutar();
    const bool conPantalla = pantalla->screen != nullptr;
    pantalla->unLoad();
    SDL_Quit();
    if (!arrancada || !conPantalla) return 1;
    std::fprintf(stderr, "\nGracias por jugar.\n");
    return 0;
}
