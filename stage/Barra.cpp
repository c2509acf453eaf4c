#include "Barra.h"

#include "Elemento.h"

Barra::Barra(Juego*) {
    for (Elemento*& r : retratos) r = new Elemento(12);
}

Barra::~Barra() {
    for (Elemento* r : retratos) delete r;
}

void Barra::dibujarBarra(SDL_Surface*, Juego*, Intercom*) {}
