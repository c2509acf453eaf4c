// The common load: every object the whole game shares, made once after the
// cover, behind a loading screen of thirteen steps.
#include <malloc.h>

#include <cstdio>

#include "Agregador.h"
#include "Audio.h"
#include "Barra.h"
#include "BarraDeCarga.h"
#include "CargaFotos.h"
#include "DisparosEnemigos.h"
#include "Elemento.h"
#include "Explosion.h"
#include "Fuente.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Joystick.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "MapaAgua.h"
#include "Pantalla.h"
#include "TablasCarga.h"
#include "Tiempo.h"

using namespace cargaFotos;

namespace {

const char* const miscelanea = "data/miscelanea.zim";
const char* const textos = "data/textos.zim";

// A sprite of one or two pictures named in place.
Elemento* sprite(const char* archivo, const char* entrada, const char* otra, float x, float y,
                 int align = Align::alignIzquierda, int valign = VAlign::vAlignArriba) {
    FotosPool f = {archivo, {{entrada}, {otra}}};
    return cargaFotos::sprite(f, x, y, align, valign);
}

Elemento* sprite(const char* archivo, const char* entrada, float x, float y, int align = Align::alignIzquierda,
                 int valign = VAlign::vAlignArriba) {
    return sprite(archivo, entrada, nullptr, x, y, align, valign);
}

// A picture made by the program, copied into the screen's format; the
// original is freed. Without a surface the sprite has no picture.
Elemento* spriteHecho(SDL_Surface* s, SDL_Surface* screen, float x, float y, int alpha) {
    if (!s) std::printf("El surface no se ha creado\n");
    Frame f;
    f.loadSurface(s, screen);
    if (s) SDL_FreeSurface(s);
    Elemento* e = new Elemento();
    e->setX(x);
    e->setY(y);
    e->addFrame(f);
    e->setAlpha(alpha);
    return e;
}

SDL_Surface* superficieColor(SDL_Surface* screen, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGB(screen->format, r, g, b));
    return s;
}

void pasoDeCarga(Pantalla& p, const char* texto) {
    cargaFotos::pasoDeBarra(p, p.cargando, p.altoPantalla / 2, texto, true);
}

// A big flyers' pool: its own pictures, then each member's shadow and two
// fires, every picture read once for the pool.
void crearGrandes(GeneralNivel3* (&pool)[Pantalla::numGeneralNivel3], const FotosPool& cuerpo,
                  const FotosPool& sombra) {
    crearPool(pool, cuerpo);
    const std::vector<Frame> s = cargar(sombra), f0 = cargar(fotosComunes::fuego0), f1 = cargar(fotosComunes::fuego1);
    for (GeneralNivel3* e : pool) {
        poner(e->sombra, s);
        poner(e->fuego0, f0);
        poner(e->fuego1, f1);
    }
}

}  // namespace

void Pantalla::initElementosComunes() {
    // Built by the cover's first pass; here when the load comes without one.
    crearMenu();
    std::printf("Cargando elementos comunes\n");
    barraDeCarga = new BarraDeCarga(screen, 13, anchoPantalla / 2, 304);
    cargando = sprite(miscelanea, "cargando.zimp", 0, 0);
    cargando->setX(cargando->getCentrarXen(float(anchoPantalla / 2)));
    cargando->setY(cargando->getCentrarYen(float(altoPantalla / 2)));

    const float centroX = float(anchoJuego / 2);
    const int centro = Align::alignCentro, vCentro = VAlign::vAlignCentro;

    pasoDeCarga(*this, "Cargando configuración de usuario");
    caja = sprite(miscelanea, "caja.zimp", 0, 0);
    caja->setX(caja->getCentrarXen(centroX));
    caja->setY(caja->getCentrarYen(float(altoJuego / 2)) - 20);
    txtSalir = sprite(textos, "txt_salir.zimp", centroX, 210, centro, vCentro);
    txtContinuar = sprite(textos, "txt_continuar.zimp", centroX, 210, centro, vCentro);
    txtEscondio = sprite(textos, "txt_escondio.zimp", centroX + 10, 220, centro, vCentro);
    txtFracasada = sprite(textos, "txt_fracasada.zimp", centroX + 4, 290, centro, vCentro);
    txtPausa = sprite(textos, "txt_pausa.zimp", centroX, 250, centro, vCentro);
    txtSi = sprite(textos, "txt_si_sel.zimp", "txt_si_nosel.zimp", centroX - 50, 280, centro, vCentro);
    txtNo = sprite(textos, "txt_no_sel.zimp", "txt_no_nosel.zimp", centroX + 50, 280, centro, vCentro);
    juego = new Juego();
    juego->setHacerClip(1);

    pasoDeCarga(*this, "Cargando fuentes");
    delete fuente;  // both renderers work alike: the new one takes over
    fuente = new Fuente();
    tituloNumeroFase = new Elemento();
    rotular(tituloNumeroFase, fuente, juego->getTituloNumeroFase(), 255, 230, 23);
    tituloNumeroFase->setX(-160);
    tituloNumeroFase->setY(170);
    tituloNumeroFase->setAlign(centro);
    tituloNombreFase = new Elemento();
    rotular(tituloNombreFase, fuente, juego->getTituloNombreFase(), 255, 255, 255);
    tituloNombreFase->setX(float(anchoPantalla));
    tituloNombreFase->setY(200);
    tituloNombreFase->setAlign(centro);
    fondoSelPoderes = sprite(miscelanea, "fondo_sel_poderes.zimp", centroX, 150, centro);
    iconoEscudo = sprite(miscelanea, "escudo_off.zimp", "escudo_on.zimp", 60, 190);
    iconoBomba = sprite(miscelanea, "bomba_off.zimp", "bomba_on.zimp", 155, 140);
    iconoClonacion = sprite(miscelanea, "clonacion_off.zimp", "clonacion_on.zimp", 260, 140);
    iconoAmarillo = sprite(miscelanea, "amarillo_off.zimp", "amarillo_on.zimp", 355, 190);

    pasoDeCarga(*this, "Cargando joystick y mapa");
    joystick = new Joystick();
    joystick->initJoystick();
    mapa = new Mapa();
    mapaAgua = new MapaAgua();
    tiempo = new Tiempo();
    tiempo->CargarCarnaval();
    tiempo->CargarNieve();
    tiempo->CargarLluvia();

    pasoDeCarga(*this, "Creando zambomelon");
    jugador = new Jugador(8);
    jugador->cargarSprites(screen);

    pasoDeCarga(*this, "Cargando explosiones de elementos");
    explosion = new Explosion(screen);

    pasoDeCarga(*this, "Cargando disparos de enemigos y jugador");
    crearPool(chispas, fotosComunes::chispas);
    for (Elemento* c : chispas) {
        c->setAlign(centro);
        c->setVAlign(VAlign::vAlignAbajo);
    }
    disparosEnemigos = new DisparosEnemigos(jugador);

    pasoDeCarga(*this, "Cargando barra y presentaciones");
    barra = new Barra(juego);
    fondoPresentacion = sprite("data/fondos.zim", "presentacion.zimp", 0, 0);

    pasoDeCarga(*this, "Cargando música y sonidos");
    audio = new Audio(configuracion);
    audio->initSonido();
    // Of the tunes only the menu's is decoded now: each mission's come with it.
    audio->cargarSonidoSinMusicas();
    ciclosTitulo = 100;

    pasoDeCarga(*this, "Creando superficies para fondos");
    fondoTitulo = spriteHecho(SDL_CreateRGBSurface(SDL_SWSURFACE, anchoPantalla, 80, 8, 0, 0, 0, 0), screen, 0, 160,
                              100);
    negro = sprite(miscelanea, "negro.zimp", 0, 0);
    logoArriba = sprite(miscelanea, "logo_ar.zimp", 0, -240);
    logoAbajo = sprite(miscelanea, "logo_ab.zimp", 0, 480);
    mitadArriba = sprite(miscelanea, "logo_ar.zimp", 0, 0);
    mitadArriba->setDY(-15);
    mitadAbajo = sprite(miscelanea, "logo_ab.zimp", 0, 240);
    mitadAbajo->setDY(15);

    pasoDeCarga(*this, "Creando agregadores");
    flashRojo = spriteHecho(superficieColor(screen, anchoJuego, altoJuego, 255, 0, 0), screen, 0, 0, 90);
    flashAmarillo = spriteHecho(superficieColor(screen, anchoJuego, altoJuego, 255, 255, 0), screen, 0, 0, 90);
    estelaBomba = sprite(miscelanea, "estela_bomba.zimp", 0, float(altoJuego));
    estelaBomba->setDX(0);
    estelaBomba->setDY(-90);
    crearPool(agregadores, fotosComunes::agregadores);
    for (Agregador* a : agregadores) a->posicionAleatoria();

    pasoDeCarga(*this, "Creando enemigos Generales de tipo 1");
    crearPool(generalNivel1A, fotosComunes::gaviota1);
    crearPool(generalNivel1B, fotosComunes::gaviota2);
    crearPool(generalNivel1C, fotosComunes::navepeq);
    crearPool(helicopteros, fotosComunes::helicoptero);
    for (Helicoptero* h : helicopteros) h->setIntervaloFrames(1);

    pasoDeCarga(*this, "Creando enemigos Generales de tipo 2");
    crearPool(generalNivel2A, fotosComunes::mediana1);
    crearPool(generalNivel2B, fotosComunes::mediana2);
    crearPool(generalNivel2C, fotosComunes::abispa);

    pasoDeCarga(*this, "Creando enemigos Generales de tipo 3");
    crearGrandes(generalNivel3A, fotosComunes::navegrande, fotosComunes::sombras[0]);
    crearGrandes(generalNivel3B, fotosComunes::zepelin, fotosComunes::sombras[1]);
    crearGrandes(generalNivel3C, fotosComunes::rascasio, fotosComunes::sombras[2]);

    // The element stays and is never drawn again.
    cargando->listaFrames[0].unLoad();
    // The load's passing buffers (entries, decoded pictures) go back to the
    // system instead of staying in the process's heap.
    malloc_trim(0);
    std::printf("Cargados elementos comunes\n");
}
