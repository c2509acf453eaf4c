// The common load: every object the whole game shares, made once after the
// cover, behind a loading screen of thirteen steps.
#include <malloc.h>

#include <cstdio>

#include "Agregador.h"
#include "Audio.h"
#include "Barra.h"
#include "BarraDeCarga.h"
#include "CacheFotos.h"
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
#include "LecturaSonidos.h"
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

// A sprite of one picture of the miscellany, shared with any sprite given
// the same bytes by `cache`; each sprite frees its reference.
Elemento* spriteDe(CacheFotos& cache, const char* entrada, float x, float y) {
    Elemento* e = new Elemento(1);
    e->addFrame(cache.cargar(miscelanea, entrada));
    e->setX(x);
    e->setY(y);
    return e;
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

// The pause box and its yes/no questions, and the game's state.
void crearCajaYTextos(Pantalla& p) {
    const float centroX = float(p.anchoJuego / 2);
    const int centro = Align::alignCentro, vCentro = VAlign::vAlignCentro;
    p.caja = sprite(miscelanea, "caja.zimp", 0, 0);
    p.caja->setX(p.caja->getCentrarXen(centroX));
    p.caja->setY(p.caja->getCentrarYen(float(p.altoJuego / 2)) - 20);
    p.txtSalir = sprite(textos, "txt_salir.zimp", centroX, 210, centro, vCentro);
    p.txtContinuar = sprite(textos, "txt_continuar.zimp", centroX, 210, centro, vCentro);
    p.txtEscondio = sprite(textos, "txt_escondio.zimp", centroX + 10, 220, centro, vCentro);
    p.txtFracasada = sprite(textos, "txt_fracasada.zimp", centroX + 4, 290, centro, vCentro);
    p.txtPausa = sprite(textos, "txt_pausa.zimp", centroX, 250, centro, vCentro);
    p.txtSi = sprite(textos, "txt_si_sel.zimp", "txt_si_nosel.zimp", centroX - 50, 280, centro, vCentro);
    p.txtNo = sprite(textos, "txt_no_sel.zimp", "txt_no_nosel.zimp", centroX + 50, 280, centro, vCentro);
    p.juego = new Juego();
    p.juego->setHacerClip(1);
}

// The font, the mission titles written with it and the power picker.
void crearTitulosYPoderes(Pantalla& p) {
    const float centroX = float(p.anchoJuego / 2);
    const int centro = Align::alignCentro;
    delete p.fuente;  // both renderers work alike: the new one takes over
    p.fuente = new Fuente();
    p.tituloNumeroFase = new Elemento();
    rotular(p.tituloNumeroFase, p.fuente, p.juego->getTituloNumeroFase(), 255, 230, 23);
    p.tituloNumeroFase->setX(-160);
    p.tituloNumeroFase->setY(170);
    p.tituloNumeroFase->setAlign(centro);
    p.tituloNombreFase = new Elemento();
    rotular(p.tituloNombreFase, p.fuente, p.juego->getTituloNombreFase(), 255, 255, 255);
    p.tituloNombreFase->setX(float(p.anchoPantalla));
    p.tituloNombreFase->setY(200);
    p.tituloNombreFase->setAlign(centro);
    p.fondoSelPoderes = sprite(miscelanea, "fondo_sel_poderes.zimp", centroX, 150, centro);
    p.iconoEscudo = sprite(miscelanea, "escudo_off.zimp", "escudo_on.zimp", 60, 190);
    p.iconoBomba = sprite(miscelanea, "bomba_off.zimp", "bomba_on.zimp", 155, 140);
    p.iconoClonacion = sprite(miscelanea, "clonacion_off.zimp", "clonacion_on.zimp", 260, 140);
    p.iconoAmarillo = sprite(miscelanea, "amarillo_off.zimp", "amarillo_on.zimp", 355, 190);
}

void crearJoystickYMapa(Pantalla& p) {
    p.joystick = new Joystick();
    p.joystick->initJoystick();
    p.mapa = new Mapa();
    p.mapaAgua = new MapaAgua();
    p.tiempo = new Tiempo();
    p.tiempo->CargarCarnaval();
    p.tiempo->CargarNieve();
    p.tiempo->CargarLluvia();
}

void crearDisparos(Pantalla& p) {
    crearPool(p.chispas, fotosComunes::chispas);
    for (Elemento* c : p.chispas) {
        c->setAlign(Align::alignCentro);
        c->setVAlign(VAlign::vAlignAbajo);
    }
    p.disparosEnemigos = new DisparosEnemigos(p.jugador);
}

void crearAudio(Pantalla& p) {
    p.audio = new Audio(p.configuracion);
    p.audio->initSonido();
    // Of the tunes only the menu's is decoded now: each mission's come with it.
    p.audio->cargarSonidoSinMusicas(p.lecturaSonidos);
    pools::borrar(p.lecturaSonidos);
    p.ciclosTitulo = 100;
}

// The title band and the logo halves of the screens between missions.
void crearFondos(Pantalla& p) {
    p.fondoTitulo = spriteHecho(SDL_CreateRGBSurface(SDL_SWSURFACE, p.anchoPantalla, 80, 8, 0, 0, 0, 0), p.screen, 0,
                                160, 100);
    // Its picture comes with the first mission's load (leerNegro), and stays.
    p.negro = new Elemento(1);
    // The halves start with the logo's pictures: one surface each for both.
    CacheFotos cache;
    p.logoArriba = spriteDe(cache, "logo_ar.zimp", 0, -240);
    p.logoAbajo = spriteDe(cache, "logo_ab.zimp", 0, 480);
    p.mitadArriba = spriteDe(cache, "logo_ar.zimp", 0, 0);
    p.mitadArriba->setDY(-15);
    p.mitadAbajo = spriteDe(cache, "logo_ab.zimp", 0, 240);
    p.mitadAbajo->setDY(15);
}

// The flashes and the bomb's trail, and the pick-ups' pool.
void crearFlashesYAgregadores(Pantalla& p) {
    // Their pictures are made the first time they show: the menu holds none.
    for (Elemento** flash : {&p.flashRojo, &p.flashAmarillo}) {
        *flash = new Elemento();
        (*flash)->setAlpha(90);
    }
    p.estelaBomba = sprite(miscelanea, "estela_bomba.zimp", 0, float(p.altoJuego));
    p.estelaBomba->setDX(0);
    p.estelaBomba->setDY(-90);
    crearPool(p.agregadores, fotosComunes::agregadores);
    for (Agregador* a : p.agregadores) a->posicionAleatoria();
}

void crearGenerales1(Pantalla& p) {
    crearPool(p.generalNivel1A, fotosComunes::gaviota1);
    crearPool(p.generalNivel1B, fotosComunes::gaviota2);
    crearPool(p.generalNivel1C, fotosComunes::navepeq);
    crearPool(p.helicopteros, fotosComunes::helicoptero);
    for (Helicoptero* h : p.helicopteros) h->setIntervaloFrames(1);
}

void crearGenerales2(Pantalla& p) {
    crearPool(p.generalNivel2A, fotosComunes::mediana1);
    crearPool(p.generalNivel2B, fotosComunes::mediana2);
    crearPool(p.generalNivel2C, fotosComunes::abispa);
}

void crearGenerales3(Pantalla& p) {
    crearGrandes(p.generalNivel3A, fotosComunes::navegrande, fotosComunes::sombras[0]);
    crearGrandes(p.generalNivel3B, fotosComunes::zepelin, fotosComunes::sombras[1]);
    crearGrandes(p.generalNivel3C, fotosComunes::rascasio, fotosComunes::sombras[2]);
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

    pasoDeCarga(*this, "Cargando configuración de usuario");
    crearCajaYTextos(*this);
    pasoDeCarga(*this, "Cargando fuentes");
    crearTitulosYPoderes(*this);
    pasoDeCarga(*this, "Cargando joystick y mapa");
    crearJoystickYMapa(*this);
    pasoDeCarga(*this, "Creando zambomelon");
    jugador = new Jugador(8);
    jugador->cargarSprites(screen);
    pasoDeCarga(*this, "Cargando explosiones de elementos");
    explosion = new Explosion(screen);
    pasoDeCarga(*this, "Cargando disparos de enemigos y jugador");
    crearDisparos(*this);
    pasoDeCarga(*this, "Cargando barra y presentaciones");
    barra = new Barra(juego);
    // Its picture is read for each mission load and freed after it.
    fondoPresentacion = new Elemento(1);
    pasoDeCarga(*this, "Cargando música y sonidos");
    crearAudio(*this);
    pasoDeCarga(*this, "Creando superficies para fondos");
    crearFondos(*this);
    pasoDeCarga(*this, "Creando agregadores");
    crearFlashesYAgregadores(*this);
    pasoDeCarga(*this, "Creando enemigos Generales de tipo 1");
    crearGenerales1(*this);
    pasoDeCarga(*this, "Creando enemigos Generales de tipo 2");
    crearGenerales2(*this);
    pasoDeCarga(*this, "Creando enemigos Generales de tipo 3");
    crearGenerales3(*this);

    // The element stays and is never drawn again.
    cargando->listaFrames[0].unLoad();
    // The load's passing buffers (entries, decoded pictures) go back to the
    // system instead of staying in the process's heap.
    malloc_trim(0);
    std::printf("Cargados elementos comunes\n");
}
