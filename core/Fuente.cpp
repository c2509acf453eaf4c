/*
 * Renders UTF-8 text through SDL_ttf, with fonts taken from a cache by file and size. The
 * background colour is keyed out so that only the glyphs blit, and the result is placed by
 * alignment. The drawing escribirTexto blits a rendering onto a target and frees it, while its
 * other overload hands the surface to the caller. escribirParrafo splits at '|' and calls
 * escribirTexto once per line. initFuente precedes rendering, and unLoadFuente closes the cached
 * fonts.
 */
#include "Fuente.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Descomprimir.h"
#include "Elemento.h"

namespace {

// Indexed by font number, so the order must match TipoFuente; archivoFuente guards the range
// before indexing.
const char* const archivos[Fuente::numFuentes] = {
    "data/gilgon__.zttf",
    "data/kmkdspb_.zttf",
    "data/toontime.zttf",
};

SDL_Color color(int r, int g, int b) {
    SDL_Color c = {Uint8(r), Uint8(g), Uint8(b), 0};
    return c;
}

}  // namespace

// The text rendered shaded with its background keyed out, or null (after a
// line when the font cannot be used).
SDL_Surface* Fuente::renderizar(int tipoFuente, int tamano, const char* texto, int r, int g, int b, int fondoR,
                                int fondoG, int fondoB) {
    // An empty text returns null before any font is opened, so an empty line of a paragraph only
    // leaves its gap.
    if (!texto || !*texto) return nullptr;
    const char* archivo = Fuente::archivoFuente(tipoFuente);
    if (!archivo) {
        std::printf("Fuente desconocida: %d\n", tipoFuente);
        return nullptr;
    }
    TTF_Font* fuente = cache.abrir(archivo, tamano);
    if (!fuente) {
        std::printf("No se cargo la fuente: %s\n", archivo);
        return nullptr;
    }
    SDL_Surface* s = TTF_RenderUTF8_Shaded(fuente, texto, color(r, g, b), color(fondoR, fondoG, fondoB));
    if (s) {
        // The key is the background colour mapped in the rendering's own format, so the shaded
        // background pixels become transparent; RLE is requested for the keyed blits.
        const Uint32 fondo = SDL_MapRGB(s->format, Uint8(fondoR), Uint8(fondoG), Uint8(fondoB));
        SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, fondo);
    }
    return s;
}

namespace {

// SDL_Rect positions are 16-bit; clamping keeps a far-off coordinate from wrapping round, so 40000
// becomes 32767 and -40000 becomes -32768.
Sint16 aSint16(int v) { return Sint16(std::max(-32768, std::min(32767, v))); }

}  // namespace

Fuente::Fuente() {}

void Fuente::initFuente() {
    // A failed TTF_Init is only printed; nothing stops later calls.
    if (TTF_Init() == -1) std::printf("No se puede iniciar SDL_TTF: %s\n", TTF_GetError());
}

const char* Fuente::archivoFuente(int tipoFuente) {
    return tipoFuente >= 0 && tipoFuente < numFuentes ? archivos[tipoFuente] : nullptr;
}

void Fuente::escribirTexto(SDL_Surface* destino, int tipoFuente, int align, int valign, int tamano, const char* texto,
                           int r, int g, int b, int fondoR, int fondoG, int fondoB, int x, int y) {
    if (!destino) return;
    SDL_Surface* s = renderizar(tipoFuente, tamano, texto, r, g, b, fondoR, fondoG, fondoB);
    if (!s) return;
    // Alignment shifts the anchor: a text 60 wide centred on x = 100 starts at 70, and
    // right-aligned it starts at 40.
    if (align == Align::alignCentro)
        x -= s->w / 2;
    else if (align == Align::alignDerecha)
        x -= s->w;
    // The same for y with the rendering's height: centred, a text 20 high at y = 100 starts at 90.
    if (valign == VAlign::vAlignCentro)
        y -= s->h / 2;
    else if (valign == VAlign::vAlignAbajo)
        y -= s->h;
    // The blit ignores the width and height of a destination rect, so they stay 0.
    SDL_Rect lugar = {aSint16(x), aSint16(y), 0, 0};
    SDL_BlitSurface(s, nullptr, destino, &lugar);
    SDL_FreeSurface(s);
}

SDL_Surface* Fuente::escribirTexto(int tipoFuente, int tamano, const char* texto, int r, int g, int b, int fondoR,
                                   int fondoG, int fondoB) {
    return renderizar(tipoFuente, tamano, texto, r, g, b, fondoR, fondoG, fondoB);
}

void Fuente::escribirParrafo(SDL_Surface* destino, int tipoFuente, int align, int valign, int tamano,
                             const char* texto, int r, int g, int b, int fondoR, int fondoG, int fondoB, int x, int y,
                             int interlineado) {
    if (!texto) return;
    // Split a copy: the caller's text may be a literal.
    const std::string parrafo(texto);
    size_t inicio = 0;
    // k counts lines for the offset, so with interlineado 20 the third line is drawn at y + 40. A
    // text without '|' is a single line, and "a||b" draws a, then nothing for the empty middle
    // line, then b 40 pixels below a.
    for (int k = 0;; k++) {
        const size_t fin = parrafo.find('|', inicio);
        const std::string linea = parrafo.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        escribirTexto(destino, tipoFuente, align, valign, tamano, linea.c_str(), r, g, b, fondoR, fondoG, fondoB, x,
                      y + k * interlineado);
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
}

void Fuente::unLoadFuente() { cache.cerrar(); }

// Same archive stream as Frame's, with its own error format.
SDL_RWops* Fuente::RWFromRar(const char* archivo, const char* entrada) {
    return flujoDeRar(archivo, entrada, "Error al descomprimir %s - %s!\n");
}
