// The phase animations: the intro, versus and diary players of a mission,
// the two screen halves, and archive entries read whole as text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Configuracion.h"
#include "Descomprimir.h"
#include "Elemento.h"
#include "Juego.h"
#include "Pantalla.h"
#include "SDL_Animation.h"

namespace {

// A new player of the current level's animation `guion`, read from the
// archive "data/<archivo>" whose name has the level for %d: read whole, or
// begun by steps with its pictures and sounds decoded aside. A script that
// cannot be read leaves a player that ends on its first cycle.
SDL_Animation* animacionDeFase(Pantalla& p, const char* archivo, const char* guion, int ancho, bool porPasos = false) {
    char nombre[64];
    std::snprintf(nombre, sizeof nombre, archivo, p.juego->getNivel());
    SDL_Animation* a = new SDL_Animation(p.screen, ancho, p.altoPantalla);
    a->inVariable("fuente", "data/verabd.zttf");
    a->inVariable("conf_ruta", p.configuracion->getDirectorio());
    std::string texto = p.BufferFromRar((std::string("data/") + nombre).c_str(), guion);
    if (porPasos)
        a->empezarCargaAparte(std::move(texto), nombre);
    else
        a->loadBuffer(std::move(texto), nombre);
    return a;
}

int anchoDiario(Pantalla& p) { return p.juego->getNivel() == Nivel::nivel3 ? p.anchoPantalla : p.anchoJuego; }

}  // namespace

std::string Pantalla::BufferFromRar(const char* archivo, const char* entrada) {
    unsigned long tam = 0;
    char* datos = textoDeRar(archivo, entrada, "Error al descomprimir (pantalla)!: %s - %s\n", &tam);
    if (!datos) return std::string();
    std::string texto(datos, tam);
    std::free(datos);
    return texto;
}

void Pantalla::cargarIntro() {
    delete animacion;
    animacion = animacionDeFase(*this, "intro_fase%d.zin", "intro.zxml", anchoPantalla);
}

void Pantalla::cargarVS() {
    delete animacion;
    animacion = animacionDeFase(*this, "vs_fase%d.zvs", "vs.zxml", anchoJuego);
}

void Pantalla::cargarDiario() {
    delete animacionDiario;
    animacionDiario = animacionDeFase(*this, "diario_fase%d.zvs", "diario.zxml", anchoDiario(*this));
}

void Pantalla::prepararVS() {
    delete animacion;
    animacion = animacionDeFase(*this, "vs_fase%d.zvs", "vs.zxml", anchoJuego, true);
    vsPreparadoPara = final;
}

void Pantalla::prepararDiario() {
    delete animacionDiario;
    animacionDiario = animacionDeFase(*this, "diario_fase%d.zvs", "diario.zxml", anchoDiario(*this), true);
    diarioPreparadoPara = salirFase;
}

void Pantalla::descartarEscenasPreparadas() {
    if (vsPreparadoPara >= 0) {
        delete animacion;
        animacion = nullptr;
        vsPreparadoPara = -1;
    }
    if (diarioPreparadoPara >= 0) {
        delete animacionDiario;
        animacionDiario = nullptr;
        diarioPreparadoPara = -1;
    }
}

// The play area as it is now, split into two opaque halves that take the
// place of the halves' pictures (the old ones are freed).
void Pantalla::cargarMitadVersus() {
    const int alto = altoJuego / 2;
    Elemento* mitades[] = {mitadArriba, mitadAbajo};
    for (int i = 0; i < 2; i++) {
        const SDL_PixelFormat* f = screen->format;
        SDL_Surface* s =
            SDL_CreateRGBSurface(SDL_SWSURFACE, anchoJuego, alto, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
        if (s) {
            SDL_Rect origen = {0, Sint16(i * alto), Uint16(anchoJuego), Uint16(alto)};
            SDL_BlitSurface(screen, &origen, s, nullptr);
        }
        Frame nueva;
        nueva.loadSurface(s);
        if (mitades[i]->listaFrames[0].surface) mitades[i]->listaFrames[0].unLoad();
        mitades[i]->addFrame(0, nueva);
        mitades[i]->setY(float(i * alto));
    }
}
