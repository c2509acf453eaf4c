/*
 * Builds a bitmask of the pixels whose raw value differs from the corner pixel's. The mask holds
 * one bit per column, packed into 64-bit words for each row. chocan tests two placed masks for a
 * shared set bit by ANDing up to 64 columns of their overlap at a time.
 */
#include "MascaraChoque.h"

#include <algorithm>
#include <cstring>

// Rows are rounded up to whole words: a width of 100 takes 2 words, and the top 28 bits of the
// second word stay clear.
MascaraChoque::MascaraChoque(int ancho, int alto, Uint32 clave)
    : w(ancho), h(alto), clave_(clave), palabrasPorFila((ancho + 63) / 64),
      filas(size_t(palabrasPorFila) * size_t(alto), 0) {}

Uint32 MascaraChoque::leerPixel(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 1:
            return *p;
        case 2: {
            Uint16 v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 3:
            return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
        case 4: {
            Uint32 v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default:
            return 0;
    }
}

std::shared_ptr<const MascaraChoque> MascaraChoque::de(SDL_Surface* s) {
    if (!s || s->w <= 0 || s->h <= 0) return nullptr;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return nullptr;
    std::shared_ptr<MascaraChoque> m;
    if (s->pixels) {
        m = std::make_shared<MascaraChoque>(s->w, s->h, leerPixel(s, 0, 0));
        const bool de32 = s->format->BytesPerPixel == 4;  // the usual case, read without the switch
        for (int y = 0; y < s->h; y++) {
            std::uint64_t* fila = &m->filas[size_t(y * m->palabrasPorFila)];
            const Uint32* pixeles = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; x++)
                if ((de32 ? pixeles[x] : leerPixel(s, x, y)) != m->clave_) fila[x / 64] |= std::uint64_t(1) << (x % 64);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return m;
}

std::uint64_t MascaraChoque::bits(int y, int x, int n) const {
    const std::uint64_t* fila = &filas[size_t(y * palabrasPorFila)];
    const int palabra = x / 64, desde = x % 64;
    std::uint64_t v = fila[palabra] >> desde;
    // Across a word boundary the low bits of the next word are pulled in above. At the last word
    // nothing is added, so columns past the edge read as clear. desde 0 is skipped, which also
    // avoids an undefined shift by 64.
    if (desde && palabra + 1 < palabrasPorFila) v |= fila[palabra + 1] << (64 - desde);
    // n of 64 keeps every bit, since shifting 1 by 64 would be undefined.
    return n == 64 ? v : v & ((std::uint64_t(1) << n) - 1);
}

bool MascaraChoque::chocan(const MascaraChoque& a, int ax, int ay, const MascaraChoque& b, int bx, int by) {
    // Boxes that only touch at an edge pass this test, but then the overlap is empty and the loop
    // below runs zero times.
    if (bx + b.w < ax || ax + a.w < bx || by + b.h < ay || ay + a.h < by) return false;
    const int arriba = std::max(ay, by), abajo = std::min(ay + a.h, by + b.h);
    const int izquierda = std::max(ax, bx), derecha = std::min(ax + a.w, bx + b.w);
    for (int fila = arriba; fila < abajo; fila++)
        for (int col = izquierda; col < derecha; col += 64) {
            const int n = std::min(64, derecha - col);
            if (a.bits(fila - ay, col - ax, n) & b.bits(fila - by, col - bx, n)) return true;
        }
    return false;
}
