/*
 * Reads pictures out of the built pack's archives for the pack tests. decodificar unpacks one
 * entry into a stream and decodes it with SDL_image. alfas and rgba each decode a picture, copy
 * its pixels row by row into plain vectors and free the surface before returning, so callers never
 * hold SDL memory. nombre builds the numbered entry names that callers pass in.
 */
#include "DibujosPack.h"

#include <cstring>

#include <SDL_image.h>

#include <cstdio>

#include "Descomprimir.h"

namespace dibujosPack {

SDL_Surface* decodificar(const std::string& archivo, const std::string& entrada) {
    const std::string ruta = std::string(DATA_DIR) + "/" + archivo;
    // A null stream, when the entry cannot be unpacked, ends here with null and no decoding.
    SDL_RWops* rw = flujoDeRar(ruta.c_str(), entrada.c_str(), "Error al descomprimir! %s - %s\n");
    // With freesrc set to 1, IMG_Load_RW closes the stream whether decoding succeeds or fails.
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

Alfas alfas(const std::string& archivo, const std::string& entrada) {
    Alfas a;
    SDL_Surface* s = decodificar(archivo, entrada);
    if (!s) return a;
    // Only 32-bit pictures with an alpha mask are read; any other format leaves w = h = 0, but the
    // surface is still freed.
    if (s->format->BytesPerPixel == 4 && s->format->Amask) {
        SDL_LockSurface(s);
        a.w = s->w, a.h = s->h;
        a.alfa.reserve(size_t(a.w) * size_t(a.h));
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++) {
                // Rows start at y * pitch, not y * w * 4, because pitch can include padding past
                // the last pixel.
                const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
                // Mask, then shift: with Amask 0xFF000000 and Ashift 24, the pixel 0x80FFFFFF
                // gives alpha 0x80.
                a.alfa.push_back(Uint8((p & s->format->Amask) >> s->format->Ashift));
            }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return a;
}

Rgba rgba(const std::string& archivo, const std::string& entrada) {
    Rgba r;
    SDL_Surface* s = decodificar(archivo, entrada);
    if (!s) return r;
    const bool conClave = (s->flags & SDL_SRCCOLORKEY) != 0;
    r.w = s->w;
    r.h = s->h;
    r.px.reserve(size_t(r.w) * size_t(r.h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            Uint32 p = 0;
            // Copying BytesPerPixel bytes into a zeroed word reads 1-, 2-, 3- or 4-byte pixels
            // alike; the unused bytes of p stay zero.
            std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                        s->format->BytesPerPixel);
            SDL_Color c;
            SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.unused);
            // SDL_GetRGBA reports a format with no alpha mask as opaque, so a colour-keyed pixel
            // is made transparent here by hand.
            if (conClave && p == s->format->colorkey) c.unused = 0;
            r.px.push_back(c);
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return r;
}

std::string nombre(const char* formato, int n) {
    char b[64];
    // Names longer than 63 characters are cut short; formato must take exactly one int.
    std::snprintf(b, sizeof b, formato, n);
    return b;
}

}  // namespace dibujosPack
