#pragma once
#include <SDL.h>

#include "Objeto.h"

// A full-area layer drawn over the objects: a colour fill, optionally keyed
// out, with an optional picture from a plain file on it.
class ObjetoForeground final : public Objeto {
public:
    ObjetoForeground(SDL_Surface* screen, int ancho, int alto);

    void crearForeground(SDL_Surface* screen, int rojo, int verde, int azul, const char* archivo, int posicion,
                         int alpha, bool transparente);

    Uint32 getColor() const { return color; }

private:
    Uint32 color = 0;
    int ancho = 0;
    int alto = 0;
};
