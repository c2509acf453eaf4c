#pragma once
#include <SDL.h>

#include "CacheFuentes.h"

// Font numbers of Fuente.
namespace TipoFuente {
enum : int { gilgon = 0, kmkdspb = 1, toontime = 2 };
}

// Draws UTF-8 text with the TrueType fonts of the data folder, shaded on a
// background colour that is then keyed out. Fonts stay open per file and
// size until unLoadFuente().
class Fuente {
public:
    static const int numFuentes = 3;

    Fuente();

    void initFuente();
    void escribirTexto(SDL_Surface* destino, int tipoFuente, int align, int valign, int tamano, const char* texto,
                       int r, int g, int b, int fondoR, int fondoG, int fondoB, int x, int y);
    // A new surface that the caller places and frees; null for an empty text.
    SDL_Surface* escribirTexto(int tipoFuente, int tamano, const char* texto, int r, int g, int b, int fondoR,
                               int fondoG, int fondoB);
    // Lines separated by '|', each `interlineado` pixels below the last.
    void escribirParrafo(SDL_Surface* destino, int tipoFuente, int align, int valign, int tamano, const char* texto,
                         int r, int g, int b, int fondoR, int fondoG, int fondoB, int x, int y, int interlineado);
    void unLoadFuente();
    static SDL_RWops* RWFromRar(const char* archivo, const char* entrada);

    // The font file of a font number ("data/gilgon__.zttf", ...), or null.
    static const char* archivoFuente(int tipoFuente);

private:
    SDL_Surface* renderizar(int tipoFuente, int tamano, const char* texto, int r, int g, int b, int fondoR,
                            int fondoG, int fondoB);
    CacheFuentes cache;
};
