/*
 * Draws the loading-screen progress bar. The bar picture is this element's own frame, and `borde`
 * and `finBarra` are two child elements owned by the bar. `dibujar` draws the border, then the bar
 * cut to `carga / totalCarga` of its width, and then the end cap at the cut while the load is not
 * finished.
 */
#include "BarraDeCarga.h"

namespace {
const char* const archivo = "data/miscelanea.zim";
}

// `totalCarga` is kept at least 1 so the division in `dibujar` cannot be by zero.
BarraDeCarga::BarraDeCarga(SDL_Surface*, int total, int px, int py) : Elemento(1), totalCarga(total > 0 ? total : 1) {
    borde = new Elemento();
    Frame f;
    f.loadFromRAR(archivo, "borde_barra.zimp");
    borde->addFrame(f);
    borde->setAlign(Align::alignCentro);
    borde->setVAlign(VAlign::vAlignCentro);

    finBarra = new Elemento();
    f.loadFromRAR(archivo, "barra_carga_fin.zimp");
    finBarra->addFrame(f);
    finBarra->setVAlign(VAlign::vAlignCentro);

    f.loadFromRAR(archivo, "barra_carga.zimp");
    addFrame(f);
    setPosicion(px, py);
}

BarraDeCarga::~BarraDeCarga() {
    // Releases the first frame's surface of this element and of both children before the children
    // are deleted.
    for (Elemento* e : {static_cast<Elemento*>(this), borde, finBarra})
        if (e->listaFrames[0].surface) e->listaFrames[0].unLoad();
    delete borde;
    delete finBarra;
}

void BarraDeCarga::setPosicion(int px, int py) {
    // For example, centring on (320, 240) puts the bar's corner at (215, 232), given its 210 x 16
    // size.
    rectDestino.x = Sint16(px - anchoBarra / 2);
    rectDestino.y = Sint16(py - altoBarra / 2);
    borde->setX(float(px));
    borde->setY(float(py));
    finBarra->setY(float(py));
}

void BarraDeCarga::setTotalCarga(int total) {
    // Progress restarts at 1, not 0.
    carga = 1;
    totalCarga = total > 0 ? total : 1;
}

void BarraDeCarga::dibujar(SDL_Surface* destino) {
    // For example, carga 3 of totalCarga 6 shows 210·3/6 = 105 pixels.
    const int w = anchoBarra * carga / totalCarga;
    rectOrigen = {0, 0, Uint16(w), Uint16(altoBarra)};
    borde->dibujar(destino);
    SDL_Surface* s = getSurface();
    if (s && destino) {
        SDL_Rect origen = rectOrigen;  // the blit clips its rectangles in place
        SDL_Rect lugar = rectDestino;
        SDL_UpperBlit(s, &origen, destino, &lugar);
    }
    // Once the bar is full, the cap is no longer drawn.
    if (carga < totalCarga) {
        finBarra->setX(float(rectDestino.x + w));
        finBarra->dibujar(destino);
    }
}
