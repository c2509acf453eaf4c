// The plain colours (0xRRGGBB) the picture tests draw with, and the small
// picture the archive tests read.
#pragma once
#include <SDL.h>

#include <string>

#include "Ayudas.h"

namespace colores {
const Uint32 rojo = 0xFF0000, verde = 0x00FF00, azul = 0x0000FF, magenta = 0xFF00FF;

// A 12 x 7 BMP at 24 bits: magenta with a 4 x 3 block of `tinta`.
inline std::string cuadroBmp(Uint32 tinta) {
    SDL_Surface* s = ayudas::lamina(24, 12, 7, magenta, {3, 2, 4, 3}, tinta);
    std::string b = ayudas::bmp(s);
    SDL_FreeSurface(s);
    return b;
}
}  // namespace colores
