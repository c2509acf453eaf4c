/*
 * Loads the pictures named in a pool table through Fotos and hands them to sprites in frame order.
 * It also renders text titles and solid-colour pictures into frame 0, and draws one step of the
 * loading screen. sprite is built from cargar and then poner; the header's crearPool reuses the
 * same pair for whole pools.
 */
#include "CargaFotos.h"

#include <cstdio>
#include <string>

#include "BarraDeCarga.h"
#include "Fotos.h"
#include "Fuente.h"
#include "Pantalla.h"

namespace cargaFotos {

std::vector<Frame> cargar(const FotosPool& f) {
    std::vector<Frame> v;
    // One Fotos::cargar per name, in the order nombresFotos gives them, so frame i of every sprite
    // built from the result is picture i of the table.
    for (const std::string& nombre : nombresFotos(f)) v.push_back(Fotos::cargar(f.archivo, nombre.c_str()));
    return v;
}

void poner(Elemento* e, const std::vector<Frame>& fotos) {
    for (const Frame& f : fotos) e->addFrame(f);
}

Elemento* sprite(const FotosPool& f, float x, float y, int align, int valign) {
    const std::vector<Frame> fotos = cargar(f);
    // The capacity is exactly the number of pictures loaded, so the sprite has no room left for
    // further frames.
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

void colorSolido(Elemento* e, SDL_Surface* screen, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // A sprite that already has a picture is left alone, so repeated calls cost nothing after the
    // first.
    if (e->getSurface()) return;
    const SDL_PixelFormat* formato = screen->format;
    // Same depth and colour masks as the screen, with no alpha mask.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, formato->BitsPerPixel, formato->Rmask, formato->Gmask,
                                          formato->Bmask, 0);
    // On failure frame 0 stays empty, so getSurface still returns null and the next call tries
    // again.
    if (!s) {
        std::printf("El surface no se ha creado\n");
        return;
    }
    SDL_FillRect(s, nullptr, SDL_MapRGB(formato, r, g, b));
    Frame f;
    f.loadSurface(s, screen);
    SDL_FreeSurface(s);
    Fotos::poner(e, 0, f);
}

void pasoDeBarra(Pantalla& p, Elemento* fondo, int y, const char* texto, bool imprimir) {
    // The background is drawn first so it covers the previous step's text. The bar goes on top,
    // and SDL_Flip comes last to show the finished step.
    fondo->dibujar(p.screen);
    p.fuente->escribirTexto(p.screen, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 11, texto, 255,
                            230, 23, 0, 0, 0, p.anchoPantalla / 2, y);
    if (imprimir) std::printf("%s\n", texto);
    p.barraDeCarga->actualizarCarga();
    p.barraDeCarga->dibujar(p.screen);
    SDL_Flip(p.screen);
}

}  // namespace cargaFotos
