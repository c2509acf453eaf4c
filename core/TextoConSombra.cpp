/*
 * Builds pictures of shadowed text. crearTextoConSombra asks Fuente for two renders of the same
 * text, one black and one in the style's colour. It pastes the black one at each of the style's
 * shadow offsets, then the coloured one on top, onto a new surface filled with a keyed-out ground
 * colour. The three EstiloSombra constants are the fixed styles that callers pass in.
 */
#include "TextoConSombra.h"

#include "Fuente.h"

namespace EstilosSombra {
const EstiloSombra blanco = {25, 255, 255, 255, 5, 0, 0, 1, {{5, 5}, {0, 0}}, 0, 0, 80, false};
const EstiloSombra amarillo = {27, 255, 230, 23, 5, 0, 0, 1, {{5, 5}, {0, 0}}, 0, 0, 80, false};
const EstiloSombra etiquetaBarra = {13, 255, 230, 23, 4, 2, 2, 2, {{3, 3}, {1, 1}}, 240, 240, 240, true};
}  // namespace EstilosSombra

SDL_Surface* crearTextoConSombra(Fuente* fuente, SDL_Surface* formato, const char* texto, const EstiloSombra& e) {
    if (!fuente || !texto || !*texto) return nullptr;
    // Black on a dark blue ground, and the letters on black: each keyed out.
    SDL_Surface* sombra = fuente->escribirTexto(TipoFuente::gilgon, e.tamano, texto, 0, 0, 0, 0, 0, 30);
    SDL_Surface* cara = fuente->escribirTexto(TipoFuente::gilgon, e.tamano, texto, e.r, e.g, e.b, 0, 0, 0);
    SDL_Surface* s = nullptr;
    if (sombra && cara) {
        const SDL_PixelFormat* f = formato ? formato->format : nullptr;
        // The surface is the shadow's size plus margen on each axis: with blanco's margin of 5, a
        // 100x30 text gives 105x35. With no formato it falls back to a 32-bit software surface
        // with RGB masks.
        s = SDL_CreateRGBSurface(formato ? formato->flags : SDL_SWSURFACE, sombra->w + e.margen, sombra->h + e.margen,
                                 f ? f->BitsPerPixel : 32, f ? f->Rmask : 0xFF0000, f ? f->Gmask : 0x00FF00,
                                 f ? f->Bmask : 0x0000FF, 0);
    }
    if (s) {
        const Uint32 fondo = SDL_MapRGB(s->format, e.fondoR, e.fondoG, e.fondoB);
        SDL_FillRect(s, nullptr, fondo);
        SDL_SetColorKey(s, SDL_SRCCOLORKEY | (e.rle ? SDL_RLEACCEL : 0), fondo);
        // At most two shadows, the size of sombras, whatever numSombras says.
        for (int i = 0; i < e.numSombras && i < 2; i++) {
            SDL_Rect lugar = {Sint16(e.sombras[i][0]), Sint16(e.sombras[i][1]), 0, 0};
            SDL_BlitSurface(sombra, nullptr, s, &lugar);
        }
        SDL_Rect lugar = {Sint16(e.x), Sint16(e.y), 0, 0};
        SDL_BlitSurface(cara, nullptr, s, &lugar);
    }
    // Both temporary renders are freed whether or not the result surface was created.
    if (sombra) SDL_FreeSurface(sombra);
    if (cara) SDL_FreeSurface(cara);
    return s;
}
