// Loading the pictures of the loaders' tables into sprites and pools.
#pragma once
#include <SDL.h>

#include <vector>

#include "Elemento.h"
#include "Pools.h"
#include "TablasCarga.h"

class Fuente;
class Pantalla;

namespace cargaFotos {

// Every picture of the table, each entry read once, in frame order.
std::vector<Frame> cargar(const FotosPool& f);

// Appends the pictures in order.
void poner(Elemento* e, const std::vector<Frame>& fotos);

// A sprite with the table's pictures, at (x, y) with its anchors.
Elemento* sprite(const FotosPool& f, float x, float y, int align = Align::alignIzquierda,
                 int valign = VAlign::vAlignArriba);

// A pool made anew: each member a new T of `capacidad` frames (the number
// of pictures when negative) showing the same pictures, with the table's
// kind and hits. A pool still held is released first.
template <class T, int N>
void crearPool(T* (&pool)[N], const std::vector<Frame>& fotos, const FotosPool& f, int capacidad = -1) {
    pools::liberarPool(pool);
    for (T*& e : pool) {
        e = new T(capacidad >= 0 ? capacidad : int(fotos.size()));
        poner(e, fotos);
        if (f.tipo >= 0) e->setTipoElemento(f.tipo);
        if (f.impactos >= 0) e->setImpactosParaMorir(f.impactos);
        e->setActivo(0);
    }
}

template <class T, int N>
void crearPool(T* (&pool)[N], const FotosPool& f, int capacidad = -1) {
    crearPool(pool, cargar(f), f, capacidad);
}

// Frame 0 of a title sprite becomes a new rendering of `texto` (font
// gilgon, size 16, on keyed-out black); the picture it replaces is freed.
void rotular(Elemento* titulo, Fuente* fuente, const char* texto, Uint8 r, Uint8 g, Uint8 b);

// Frame 0 of `e`, when it has no picture, becomes a w x h picture of one
// colour in the screen's format: the flashes, made the first time they show.
void colorSolido(Elemento* e, SDL_Surface* screen, int w, int h, Uint8 r, Uint8 g, Uint8 b);

// One loading step's screen: the background, the step's text in yellow
// centred on (half the screen's width, y), the loading bar one step on; the
// text also goes to standard output when `imprimir`.
void pasoDeBarra(Pantalla& p, Elemento* fondo, int y, const char* texto, bool imprimir);

}  // namespace cargaFotos
