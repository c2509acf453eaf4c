#include "LecturaImagen.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace {

const Uint8 firmaPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

Uint32 granEndian(const Uint8* b) { return Uint32(b[0]) << 24 | Uint32(b[1]) << 16 | Uint32(b[2]) << 8 | b[3]; }

// Whether n bytes can be read at `pos` into `b`.
bool leerEn(SDL_RWops* rw, int64_t pos, Uint8* b, int n) {
    return SDL_RWseek(rw, int(pos), RW_SEEK_SET) == pos && SDL_RWread(rw, b, 1, n) == n;
}

enum class Png { no, entero, cortado };

// Walks the chunks of the data from `inicio` to its end `fin`: each one's
// length, type, data and CRC must lie within it, up to IEND.
Png revisar(SDL_RWops* rw, int64_t inicio, int64_t fin) {
    Uint8 b[8];
    if (fin - inicio < 8 || !leerEn(rw, inicio, b, 8) || std::memcmp(b, firmaPng, 8) != 0) return Png::no;
    int64_t pos = inicio + 8;
    for (;;) {
        if (fin - pos < 12 || !leerEn(rw, pos, b, 8)) {
            SDL_SetError("PNG cortado: falta un bloque en el byte %d", int(pos - inicio));
            return Png::cortado;
        }
        const Uint32 largo = granEndian(b);
        if (largo > 0x7FFFFFFFu) {
            SDL_SetError("PNG no valido: bloque de largo imposible en el byte %d", int(pos - inicio));
            return Png::cortado;
        }
        if (fin - pos - 12 < int64_t(largo)) {
            SDL_SetError("PNG cortado: el bloque del byte %d no cabe en los datos", int(pos - inicio));
            return Png::cortado;
        }
        if (std::memcmp(b + 4, "IEND", 4) == 0) return Png::entero;
        pos += 12 + int64_t(largo);
    }
}

SDL_Surface* leer(SDL_RWops* rw, const char* tipo) {
    const int inicio = rw ? SDL_RWtell(rw) : -1;
    if (inicio >= 0) {
        const int fin = SDL_RWseek(rw, 0, RW_SEEK_END);
        const Png png = fin >= inicio ? revisar(rw, inicio, fin) : Png::no;
        SDL_RWseek(rw, inicio, RW_SEEK_SET);
        if (png == Png::cortado) return nullptr;
    }
    return IMG_LoadTyped_RW(rw, 0, const_cast<char*>(tipo));
}

}  // namespace

SDL_Surface* leerImagen(SDL_RWops* rw) { return leer(rw, nullptr); }

SDL_Surface* leerImagen(const char* fichero) {
    SDL_RWops* rw = SDL_RWFromFile(fichero, "rb");
    if (!rw) return nullptr;
    // The extension names the formats that have no signature, as for IMG_Load.
    const char* extension = std::strrchr(fichero, '.');
    SDL_Surface* s = leer(rw, extension ? extension + 1 : nullptr);
    SDL_RWclose(rw);
    return s;
}
