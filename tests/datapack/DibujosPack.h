// Pictures of the built pack (DATA_DIR) as the pack tests read them.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace dibujosPack {

// An entry of a pack archive decoded as it is stored; null when it cannot
// be read or decoded. The caller frees it.
SDL_Surface* decodificar(const std::string& archivo, const std::string& entrada);

// The alpha of each pixel, row by row.
struct Alfas {
    int w = 0, h = 0;
    std::vector<Uint8> alfa;
};
// w = h = 0 when the picture cannot be read or has no alpha channel.
Alfas alfas(const std::string& archivo, const std::string& entrada);

// A picture's pixels as RGBA, row by row; a colour-keyed pixel is
// transparent. w = h = 0 when the picture cannot be read.
struct Rgba {
    int w = 0, h = 0;
    std::vector<SDL_Color> px;  // `unused` holds the alpha
    const SDL_Color& en(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    static int luz(const SDL_Color& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }
};
Rgba rgba(const std::string& archivo, const std::string& entrada);

// An entry name from a printf format with one number.
std::string nombre(const char* formato, int n);

}  // namespace dibujosPack
