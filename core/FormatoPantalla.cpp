#include "FormatoPantalla.h"

namespace formatoPantalla {

bool tieneTransparencia(SDL_Surface* s) {
    if (!s) return false;
    if (s->flags & SDL_SRCCOLORKEY) return true;
    if (!(s->flags & SDL_SRCALPHA)) return false;
    const SDL_PixelFormat* f = s->format;
    if (!f->Amask) return f->alpha != SDL_ALPHA_OPAQUE;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return true;
    bool transparente = false;
    for (int y = 0; y < s->h && !transparente; y++) {
        const Uint8* fila = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; x++) {
            const Uint8* p = fila + x * f->BytesPerPixel;
            Uint32 v = 0;
            switch (f->BytesPerPixel) {
                case 2: v = Uint32(p[0]) | Uint32(p[1]) << 8; break;
                case 3: v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16; break;
                case 4: v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16 | Uint32(p[3]) << 24; break;
                default: break;
            }
            if ((v & f->Amask) != f->Amask) {
                transparente = true;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return transparente;
}

// Only on a 32-bit display is the copy the very pixels the blend gave: at 24
// bits SDL's blend rounds a fully opaque pixel a step off, and at 16 two
// colours of a picture could meet, which a hit test tells apart.
SDL_Surface* convertir(SDL_Surface* s) {
    const SDL_Surface* v = SDL_GetVideoSurface();
    const bool igual = v && v->format->BytesPerPixel == 4;
    return igual && !tieneTransparencia(s) ? SDL_DisplayFormat(s) : SDL_DisplayFormatAlpha(s);
}

// SDL encodes a picture with alpha for a display of 16 or 32 bits, but only at
// 32 does it decode it back to the same pixels, as a blit to another target
// makes it do.
bool acelerar(SDL_Surface* s) {
    const SDL_Surface* v = SDL_GetVideoSurface();
    if (!s || !s->format->Amask || !v || v->format->BytesPerPixel != 4) return false;
    return SDL_SetAlpha(s, SDL_SRCALPHA | SDL_RLEACCEL, s->format->alpha) == 0;
}

}  // namespace formatoPantalla
