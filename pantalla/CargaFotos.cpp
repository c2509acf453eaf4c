#include "CargaFotos.h"

#include <string>

#include "Fotos.h"
#include "Fuente.h"

namespace cargaFotos {

std::vector<Frame> cargar(const FotosPool& f) {
    std::vector<Frame> v;
    for (const std::string& nombre : nombresFotos(f)) v.push_back(Fotos::cargar(f.archivo, nombre.c_str()));
    return v;
}

void poner(Elemento* e, const std::vector<Frame>& fotos) {
    for (const Frame& f : fotos) e->addFrame(f);
}

Elemento* sprite(const FotosPool& f, float x, float y, int align, int valign) {
    const std::vector<Frame> fotos = cargar(f);
    Elemento* e = new Elemento(int(fotos.size()));
    poner(e, fotos);
    e->setX(x);
    e->setY(y);
    e->setAlign(align);
    e->setVAlign(valign);
    return e;
}

void rotular(Elemento* titulo, Fuente* fuente, const char* texto, Uint8 r, Uint8 g, Uint8 b) {
    Frame f;
    f.loadSurface(fuente->escribirTexto(TipoFuente::gilgon, 16, texto, r, g, b, 0, 0, 0));
    Fotos::poner(titulo, 0, f);
}

}  // namespace cargaFotos
