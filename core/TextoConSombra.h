#pragma once
#include <SDL.h>

class Fuente;

// How a shadowed text is made: the letters of font 0 at a size and colour,
// laid over one or two black copies of themselves on a ground that is then
// keyed out.
struct EstiloSombra {
    int tamano;
    Uint8 r, g, b;             // the letters
    int margen;                // added to the text's width and height
    int x, y;                  // where the letters go
    int numSombras;
    int sombras[2][2];         // where the black copies go, in this order
    Uint8 fondoR, fondoG, fondoB;  // the ground and its colour key
    bool rle;                  // the key with RLE acceleration
};

namespace EstilosSombra {
// The menu's white and yellow texts (high-score points and names).
extern const EstiloSombra blanco;
extern const EstiloSombra amarillo;
// The label of a boss's life bar.
extern const EstiloSombra etiquetaBarra;
}  // namespace EstilosSombra

// A new picture of `texto` in `estilo`, in the pixel format of `formato`
// (its flags, depth and colour masks, no alpha); the caller frees it. Null
// for an empty text or when the font cannot render it: callers draw nothing.
SDL_Surface* crearTextoConSombra(Fuente* fuente, SDL_Surface* formato, const char* texto, const EstiloSombra& estilo);
