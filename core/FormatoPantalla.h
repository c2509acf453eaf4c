#pragma once
#include <SDL.h>

// Pictures in the display format: with an alpha channel only when they need
// one, since SDL copies an opaque picture where it blends one with alpha.
namespace formatoPantalla {

// A colour key, a surface opacity or a pixel whose alpha is not full.
bool tieneTransparencia(SDL_Surface* s);
// A new copy of `s` in the display format, with alpha when it has a
// transparent pixel or the display is not of 32 bits; the same pixels on
// screen either way.
SDL_Surface* convertir(SDL_Surface* s);
// Asks SDL to run-length encode `s`, a picture convertir() gave with alpha,
// where that puts the same pixels on screen; then it is encoded at its first
// blit and its pixels may be read only by locking it, which decodes it. True
// when asked.
bool acelerar(SDL_Surface* s);

}  // namespace formatoPantalla
