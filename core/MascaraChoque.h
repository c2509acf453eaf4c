#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

// The solid pixels of a picture for hit tests, taken once from its pixels: a
// pixel is solid when its raw value is not the key, the value of the corner
// pixel. Hit tests then never read the surface, which an RLE surface only
// gives back by decoding itself (and not always to the same values).
class MascaraChoque {
public:
    // Null when the surface is null or cannot be read.
    static std::shared_ptr<const MascaraChoque> de(SDL_Surface* s);
    // The raw value of a pixel inside an already locked (or lockless) surface.
    static Uint32 leerPixel(SDL_Surface* s, int x, int y);

    int ancho() const { return w; }
    int alto() const { return h; }
    Uint32 clave() const { return clave_; }
    bool solido(int x, int y) const { return (filas[size_t(y * palabrasPorFila + x / 64)] >> (x % 64)) & 1; }

    // True when a solid pixel of `a` placed at (ax, ay) lies on a solid pixel
    // of `b` at (bx, by): what Elemento::SDL_Collide answers for the surfaces
    // and keys the masks were taken from.
    static bool chocan(const MascaraChoque& a, int ax, int ay, const MascaraChoque& b, int bx, int by);

    MascaraChoque(int ancho, int alto, Uint32 clave);

private:
    // `n` (1 to 64) bits of row `y` from column `x` on, the first in bit 0;
    // columns past the right edge read as clear.
    std::uint64_t bits(int y, int x, int n) const;

    int w, h;
    Uint32 clave_;
    int palabrasPorFila;
    std::vector<std::uint64_t> filas;  // bit x % 64 of word x / 64: column x
};
