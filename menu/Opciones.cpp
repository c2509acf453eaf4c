#include "Opciones.h"

Opciones::Opciones(Pantalla* p) : pantalla(p) {}

int Opciones::escena() {
    int respuesta = RespuestaMenu::sinCambio;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
            respuesta = RespuestaMenu::salir;
    }
    return respuesta;
}
