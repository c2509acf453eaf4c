/*
 * Builds and draws a boss's life bar. The constructor makes the shadowed name label, loads the bar
 * and frame pictures from the data archive, and the destructor frees all three. Each dibujar draws
 * the label and frame, then blits only the left part of the bar picture, as wide as anchoVida
 * derives from vida against totalVida.
 */
#include "BarraVidaEnemigo.h"

#include <algorithm>

#include "Elemento.h"
#include "Fuente.h"
#include "TextoConSombra.h"

namespace {

const char* const miscelanea = "data/miscelanea.zim";

Sint16 aSint16(int v) { return Sint16(std::max(-32768, std::min(32767, v))); }

// A one-picture sprite anchored at (x, y).
Elemento* sprite(const Frame& f, int x, int y, int align, int valign) {
    Elemento* e = new Elemento();
    e->addFrame(f);
    e->setX(float(x));
    e->setY(float(y));
    e->setAlign(align);
    e->setVAlign(valign);
    return e;
}

}  // namespace

BarraVidaEnemigo::BarraVidaEnemigo(SDL_Surface* screen, const char* nombre, int total, int x, int y) {
    setTotalVida(total);
    setPosicion(x, y);
    Frame texto;
    texto.loadSurface(crearTextoConSombra(screen, nombre));
    // Right-aligned, so the label ends 35 px left of the bar's centre.
    etiqueta = sprite(texto, x - 35, y, Align::alignDerecha, VAlign::vAlignCentro);
    Frame barra;
    barra.loadFromRAR(miscelanea, "barra_vida.zimp");
    imagenBarra = barra.surface;
    Frame marco;
    marco.loadFromRAR(miscelanea, "barra_limite.zimp");
    limite = sprite(marco, x, y, Align::alignCentro, VAlign::vAlignCentro);
}

BarraVidaEnemigo::~BarraVidaEnemigo() {
    // Both sprites were built here around pictures loaded here, so their first frame is unloaded
    // before they are deleted.
    for (Elemento* e : {etiqueta, limite}) {
        if (e->listaFrames[0].surface) e->listaFrames[0].unLoad();
        delete e;
    }
    if (imagenBarra) SDL_FreeSurface(imagenBarra);
}

void BarraVidaEnemigo::setTotalVida(int t) {
    // Only the divisor is floored at 1, while vida keeps t, so t = 0 draws an empty bar instead of
    // dividing by zero.
    totalVida = std::max(t, 1);
    vida = t;
}

void BarraVidaEnemigo::setPosicion(int x, int y) {
    // Turns the centre into the top-left corner: (100, 20) gives (70, 16).
    posicionBarra.x = aSint16(x - ancho / 2);
    posicionBarra.y = aSint16(y - alto / 2);
}

int BarraVidaEnemigo::anchoVida() const {
    // In 64 bits, so a huge life cannot overflow before the clamp.
    const long long w = static_cast<long long>(vida) * ancho / std::max(totalVida, 1);
    // 15 of 30 life gives 15 * 60 / 30 = 30 px; a negative life gives 0, and more life than the
    // total gives 60.
    return int(std::max(0LL, std::min<long long>(ancho, w)));
}

void BarraVidaEnemigo::dibujar(SDL_Surface* surface) {
    etiqueta->dibujar(surface);
    limite->dibujar(surface);
    recorte.w = Uint16(anchoVida());
    if (!imagenBarra || !surface || recorte.w == 0) return;
    // SDL_UpperBlit can rewrite the destination rectangle with the clipped area, so posicionBarra
    // must stay untouched.
    SDL_Rect lugar = posicionBarra;  // the blit clips its copy
    SDL_UpperBlit(imagenBarra, &recorte, surface, &lugar);
}

SDL_Surface* BarraVidaEnemigo::crearTextoConSombra(SDL_Surface* screen, const char* nombre) {
    Fuente fuente;
    // A local Fuente serves only this call; the free function builds the picture in the
    // etiquetaBarra shadow style.
    return ::crearTextoConSombra(&fuente, screen, nombre, EstilosSombra::etiquetaBarra);
}
