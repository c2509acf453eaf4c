#include "DibujosPack.h"

#include <SDL_image.h>

#include <cstdio>

#include "Descomprimir.h"

namespace dibujosPack {

SDL_Surface* decodificar(const std::string& archivo, const std::string& entrada) {
    const std::string ruta = std::string(DATA_DIR) + "/" + archivo;
    SDL_RWops* rw = flujoDeRar(ruta.c_str(), entrada.c_str(), "Error al descomprimir! %s - %s\n");
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

Alfas alfas(const std::string& archivo, const std::string& entrada) {
    Alfas a;
    SDL_Surface* s = decodificar(archivo, entrada);
    if (!s) return a;
    if (s->format->BytesPerPixel == 4 && s->format->Amask) {
        SDL_LockSurface(s);
        a.w = s->w, a.h = s->h;
        a.alfa.reserve(size_t(a.w) * size_t(a.h));
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++) {
                const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
                a.alfa.push_back(Uint8((p & s->format->Amask) >> s->format->Ashift));
            }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return a;
}

std::string nombre(const char* formato, int n) {
    char b[64];
    std::snprintf(b, sizeof b, formato, n);
    return b;
}

}  // namespace dibujosPack
