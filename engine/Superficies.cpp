/*
 * Creates, copies and adjusts 32-bit SDL 1.2 surfaces for drawing. Each function that reads or
 * writes pixels holds a `Bloqueo` for the duration of that work. The caller owns any surface
 * returned, and a null return means creation or locking failed.
 */
#include "Superficies.h"

#include <cstring>

namespace superficies {

SDL_Surface* crearRGBA(int w, int h) {
    // Within each 32-bit pixel value the masks place alpha in the top byte, then red, green and
    // blue.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (s) SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    return s;
}

SDL_Surface* copiaExacta(SDL_Surface* s) {
    // The copy keeps the source's masks. Rows are copied one at a time because either pitch may be
    // wider than w·4 bytes.
    SDL_Surface* c = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, s->format->Rmask, s->format->Gmask,
                                          s->format->Bmask, s->format->Amask);
    if (!c) return nullptr;
    SDL_SetAlpha(c, SDL_SRCALPHA, 255);
    Bloqueo a(s), b(c);
    // If either lock fails, the new surface is freed and null is returned.
    if (!a.ok() || !b.ok()) {
        SDL_FreeSurface(c);
        return nullptr;
    }
    for (int y = 0; y < s->h; y++)
        std::memcpy(static_cast<Uint8*>(c->pixels) + y * c->pitch, static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    size_t(s->w) * 4);
    return c;
}

void escalarAlpha(SDL_Surface* s, int alpha) {
    Uint32 am = s->format->Amask;
    // Surfaces without alpha, or not 4 bytes per pixel, are left unchanged.
    if (!am || s->format->BytesPerPixel != 4) return;
    Bloqueo b(s);
    if (!b.ok()) return;
    Uint8 shift = s->format->Ashift;
    for (int y = 0; y < s->h; y++) {
        Uint32* fila = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++) {
            Uint32 a = (fila[x] & am) >> shift;
            // For example, alpha 200 scaled by 128 gives 200·128/255 = 100 in integers.
            a = a * Uint32(alpha) / 255;
            // Only the alpha bits are replaced; the colour bits keep their values.
            fila[x] = (fila[x] & ~am) | ((a << shift) & am);
        }
    }
}

SDL_Surface* aplanar(SDL_Surface* t, SDL_Surface* frame, Uint32 transparente) {
    SDL_Surface* plana = SDL_CreateRGBSurface(SDL_SWSURFACE, t->w, t->h, t->format->BitsPerPixel, t->format->Rmask,
                                              t->format->Gmask, t->format->Bmask, 0);
    if (!plana) return nullptr;
    Uint8 r = 0, g = 0, b = 0;
    // Without a frame, the key stays black (0, 0, 0).
    if (frame) SDL_GetRGB(transparente, frame->format, &r, &g, &b);
    const Uint32 clave = SDL_MapRGB(plana->format, r, g, b);
    SDL_FillRect(plana, nullptr, clave);
    SDL_SetColorKey(plana, SDL_SRCCOLORKEY, clave);
    // The fill comes first so that pixels T leaves transparent keep the key colour and are keyed
    // out.
    SDL_BlitSurface(t, nullptr, plana, nullptr);
    return plana;
}

SDL_Surface* listaParaMezclar(SDL_Surface* s) {
    if (s) {
        // Clears any colour key and turns on per-pixel alpha blending for the blit.
        SDL_SetColorKey(s, 0, 0);
        SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    }
    return s;
}

}  // namespace superficies
