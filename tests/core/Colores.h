// The plain colours (0xRRGGBB) the picture tests draw with.
#pragma once
#include <SDL.h>

namespace colores {
const Uint32 rojo = 0xFF0000, verde = 0x00FF00, azul = 0x0000FF, magenta = 0xFF00FF;
}  // namespace colores
