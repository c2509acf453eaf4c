// The game screen's methods of the Levels subsystem: the common load, the
// mission loaders and scripts, the level change and the phase animations.
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "Agregador.h"
#include "Audio.h"
#include "AutoMarino.h"
#include "Barra.h"
#include "BarraDeCarga.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Configuracion.h"
#include "Construcciones.h"
#include "Descomprimir.h"
#include "DisparosEnemigos.h"
#include "Elemento.h"
#include "Explosion.h"
#include "Fuente.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "JefeFase1.h"
#include "JefeFase2.h"
#include "JefeFase3.h"
#include "Joystick.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "MapaAgua.h"
#include "Marinos.h"
#include "Mina.h"
#include "Pantalla.h"
#include "SDL_Animation.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Tiempo.h"
#include "TorreBalneario.h"
#include "Yate.h"

namespace {

const char* const miscelanea = "data/miscelanea.zim";
const char* const textos = "data/textos.zim";
const char* const fondos = "data/fondos.zim";
const char* const agregadoresZim = "data/agregadores.zim";
const char* const eneGenerales = "data/ene_generales.zim";
const char* const fuenteAnimaciones = "data/verabd.zttf";

Frame foto(const char* archivo, const char* entrada) {
    Frame f;
    f.loadFromRAR(archivo, entrada);
    return f;
}

std::vector<Frame> fotos(const char* archivo, const std::vector<std::string>& entradas) {
    std::vector<Frame> v;
    for (const std::string& e : entradas) v.push_back(foto(archivo, e.c_str()));
    return v;
}

// "<raiz>0.zimp" .. "<raiz><n-1>.zimp".
std::vector<std::string> numeradas(const std::string& raiz, int n, const std::string& sufijo = "") {
    std::vector<std::string> v;
    for (int i = 0; i < n; i++) v.push_back(raiz + std::to_string(i) + sufijo + ".zimp");
    return v;
}

// A sprite of the common load: its pictures in frame order, its position
// and anchors.
Elemento* sprite(const std::vector<Frame>& frames, float x, float y, int align = Align::alignIzquierda,
                 int valign = VAlign::vAlignArriba) {
    Elemento* e = new Elemento(int(frames.size()));
    for (const Frame& f : frames) e->addFrame(f);
    e->setX(x);
    e->setY(y);
    e->setAlign(align);
    e->setVAlign(valign);
    return e;
}

Elemento* sprite(const char* archivo, std::initializer_list<const char*> entradas, float x, float y,
                 int align = Align::alignIzquierda, int valign = VAlign::vAlignArriba) {
    std::vector<Frame> v;
    for (const char* e : entradas) v.push_back(foto(archivo, e));
    return sprite(v, x, y, align, valign);
}

// A pool whose members share one set of pictures.
template <class T, int N>
void crearPool(T* (&pool)[N], const std::vector<Frame>& frames, int tipo) {
    for (T*& e : pool) {
        e = new T(int(frames.size()));
        for (const Frame& f : frames) e->addFrame(f);
        e->setTipoElemento(tipo);
        e->setActivo(0);
    }
}

// A picture made by the program, in the screen's format; the original is
// freed. Without a surface the sprite has no picture.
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

// Frame 0 of a title sprite becomes a new rendering of `texto`.
void rotular(Elemento* titulo, Fuente* fuente, const char* texto, Uint8 r, Uint8 g, Uint8 b) {
    Frame f;
    f.loadSurface(fuente->escribirTexto(TipoFuente::gilgon, 16, texto, r, g, b, 0, 0, 0));
    if (titulo->framesCargados == 0) {
        titulo->addFrame(f);
        return;
    }
    if (titulo->listaFrames[0].surface) titulo->listaFrames[0].unLoad();
    titulo->addFrame(0, f);
}

void pasoDeCarga(Pantalla& p, const char* texto) {
    p.cargando->dibujar(p.screen);
    p.fuente->escribirTexto(p.screen, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 11, texto, 255,
                            230, 23, 0, 0, 0, p.anchoPantalla / 2, p.altoPantalla / 2);
    std::printf("%s\n", texto);
    p.barraDeCarga->actualizarCarga();
    p.barraDeCarga->dibujar(p.screen);
    SDL_Flip(p.screen);
}

}  // namespace

// ---- Common load --------------------------------------------------------------

void Pantalla::initElementosComunes() {
    std::printf("Cargando elementos comunes\n");
    barraDeCarga = new BarraDeCarga(screen, 13, anchoPantalla / 2, 304);
    cargando = sprite(miscelanea, {"cargando.zimp"}, 0, 0);
    cargando->setX(cargando->getCentrarXen(float(anchoPantalla / 2)));
    cargando->setY(cargando->getCentrarYen(float(altoPantalla / 2)));

    const float centroX = float(anchoJuego / 2);
    const int centro = Align::alignCentro, vCentro = VAlign::vAlignCentro;

    pasoDeCarga(*this, "Cargando configuración de usuario");
    caja = sprite(miscelanea, {"caja.zimp"}, 0, 0);
    caja->setX(caja->getCentrarXen(centroX));
    caja->setY(caja->getCentrarYen(float(altoJuego / 2)) - 20);
    txtSalir = sprite(textos, {"txt_salir.zimp"}, centroX, 210, centro, vCentro);
    txtContinuar = sprite(textos, {"txt_continuar.zimp"}, centroX, 210, centro, vCentro);
    txtEscondio = sprite(textos, {"txt_escondio.zimp"}, centroX + 10, 220, centro, vCentro);
    txtFracasada = sprite(textos, {"txt_fracasada.zimp"}, centroX + 4, 290, centro, vCentro);
    txtPausa = sprite(textos, {"txt_pausa.zimp"}, centroX, 250, centro, vCentro);
    txtSi = sprite(textos, {"txt_si_sel.zimp", "txt_si_nosel.zimp"}, centroX - 50, 280, centro, vCentro);
    txtNo = sprite(textos, {"txt_no_sel.zimp", "txt_no_nosel.zimp"}, centroX + 50, 280, centro, vCentro);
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
    fondoSelPoderes = sprite(miscelanea, {"fondo_sel_poderes.zimp"}, centroX, 150, centro);
    iconoEscudo = sprite(miscelanea, {"escudo_off.zimp", "escudo_on.zimp"}, 60, 190);
    iconoBomba = sprite(miscelanea, {"bomba_off.zimp", "bomba_on.zimp"}, 155, 140);
    iconoClonacion = sprite(miscelanea, {"clonacion_off.zimp", "clonacion_on.zimp"}, 260, 140);
    iconoAmarillo = sprite(miscelanea, {"amarillo_off.zimp", "amarillo_on.zimp"}, 355, 190);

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
    const std::vector<Frame> chispa = fotos(miscelanea, numeradas("shispa_", 3));
    for (Elemento*& c : chispas) {
        c = sprite(chispa, 0, 0, centro, VAlign::vAlignAbajo);
        c->setActivo(0);
    }
    disparosEnemigos = new DisparosEnemigos(jugador);

    pasoDeCarga(*this, "Cargando barra y presentaciones");
    barra = new Barra(juego);
    fondoPresentacion = sprite(fondos, {"presentacion.zimp"}, 0, 0);

    pasoDeCarga(*this, "Cargando música y sonidos");
    audio = new Audio(configuracion);
    audio->initSonido();
    audio->cargarSonido();
    ciclosTitulo = 100;

    pasoDeCarga(*this, "Creando superficies para fondos");
    fondoTitulo = spriteHecho(SDL_CreateRGBSurface(SDL_SWSURFACE, anchoPantalla, 80, 8, 0, 0, 0, 0), screen, 0, 160,
                              100);
    negro = sprite(miscelanea, {"negro.zimp"}, 0, 0);
    logoArriba = sprite(miscelanea, {"logo_ar.zimp"}, 0, -240);
    logoAbajo = sprite(miscelanea, {"logo_ab.zimp"}, 0, 480);
    mitadArriba = sprite(miscelanea, {"logo_ar.zimp"}, 0, 0);
    mitadArriba->setDY(-15);
    mitadAbajo = sprite(miscelanea, {"logo_ab.zimp"}, 0, 240);
    mitadAbajo->setDY(15);

    pasoDeCarga(*this, "Creando agregadores");
    flashRojo = spriteHecho(superficieColor(screen, anchoJuego, altoJuego, 255, 0, 0), screen, 0, 0, 90);
    flashAmarillo = spriteHecho(superficieColor(screen, anchoJuego, altoJuego, 255, 255, 0), screen, 0, 0, 90);
    estelaBomba = sprite(miscelanea, {"estela_bomba.zimp"}, 0, float(altoJuego));
    estelaBomba->setDX(0);
    estelaBomba->setDY(-90);
    std::vector<std::string> nombres = numeradas("ag_poder_", 9);
    for (const char* raiz : {"ag_vida_", "ag_disparo_"})
        for (const std::string& n : numeradas(raiz, 9)) nombres.push_back(n);
    const std::vector<Frame> ag = fotos(agregadoresZim, nombres);
    for (Agregador*& a : agregadores) {
        a = new Agregador(int(ag.size()));
        for (const Frame& f : ag) a->addFrame(f);
        a->posicionAleatoria();
        a->selFrame(0);
    }

    pasoDeCarga(*this, "Creando enemigos Generales de tipo 1");
    crearPool(generalNivel1A, fotos(eneGenerales, numeradas("gaviota1_", 18)), TipoElemento::gaviota1);
    crearPool(generalNivel1B, fotos(eneGenerales, numeradas("gaviota2_", 18)), TipoElemento::gaviota2);
    crearPool(generalNivel1C, fotos(eneGenerales, numeradas("navepeq_", 18)), TipoElemento::navepeq);
    std::vector<std::string> helice = numeradas("helicoptero_", 16, "a");
    for (const std::string& n : numeradas("helicoptero_", 16, "b")) helice.push_back(n);
    crearPool(helicopteros, fotos(eneGenerales, helice), TipoElemento::helicoptero);
    for (Helicoptero* h : helicopteros) h->setIntervaloFrames(1);

    pasoDeCarga(*this, "Creando enemigos Generales de tipo 2");
    // Facing d of a medium flyer is frames 3d to 3d + 2, pictures a, b, c.
    auto medianas = [](const std::string& raiz) {
        std::vector<std::string> v;
        for (int d = 0; d < 4; d++)
            for (char letra : {'a', 'b', 'c'}) v.push_back(raiz + std::to_string(d) + letra + ".zimp");
        return v;
    };
    crearPool(generalNivel2A, fotos(eneGenerales, medianas("mediana1_")), TipoElemento::mediana1);
    crearPool(generalNivel2B, fotos(eneGenerales, medianas("mediana2_")), TipoElemento::mediana2);
    crearPool(generalNivel2C, fotos(eneGenerales, medianas("abispa_")), TipoElemento::abispa);

    pasoDeCarga(*this, "Creando enemigos Generales de tipo 3");
    crearPool(generalNivel3A, fotos(eneGenerales, numeradas("navegrande_", 3)), TipoElemento::navegrande);
    crearPool(generalNivel3B, fotos(eneGenerales, numeradas("zepelin_", 3)), TipoElemento::zepelin);
    crearPool(generalNivel3C, fotos(eneGenerales, numeradas("rascasio_", 3)), TipoElemento::rascasio);

    cargando->listaFrames[0].unLoad();
    std::printf("Cargados elementos comunes\n");
}

// ---- Mission loaders and scripts ------------------------------------------------

void Pantalla::initNivelComoJugar() {}

void Pantalla::initNivel1() {}

void Pantalla::initNivel2() {}

void Pantalla::initNivel3() {}

void Pantalla::initMarinos() {}

void Pantalla::initAutomoviles() {}

void Pantalla::crearElementoComoJugar() {}

void Pantalla::crearElementoNivel1() {}

void Pantalla::crearElementoNivel2() {}

void Pantalla::crearElementoNivel3() {}

void Pantalla::comprobarConversacionAleatoria() {}

void Pantalla::dibujarFinal() {}

// ---- Level change -------------------------------------------------------------

std::string Pantalla::BufferFromRar(const char* archivo, const char* entrada) {
    unsigned long tam = 0;
    char* datos = textoDeRar(archivo, entrada, "Error al descomprimir (pantalla)!: %s - %s\n", &tam);
    if (!datos) return std::string();
    std::string texto(datos, tam);
    std::free(datos);
    return texto;
}

void Pantalla::initSpriteNivel(int n) {
    if (n != juego->getNivel()) {
        const int anterior = juego->getNivel();
        juego->setNivel(n);
        rotular(tituloNumeroFase, fuente, juego->getTituloNumeroFase(), 255, 230, 23);
        rotular(tituloNombreFase, fuente, juego->getTituloNombreFase(), 255, 255, 255);
        if (anterior >= 0) unLoadSpriteNivel(anterior);
        switch (n) {
        case Nivel::nivelComoJugar: initNivelComoJugar(); break;
        case Nivel::nivel1: initNivel1(); break;
        case Nivel::nivel2: initNivel2(); break;
        case Nivel::nivel3: initNivel3(); break;
        default: break;
        }
    }
    cargarIntro();
    presentacion();
}

void Pantalla::unLoadSpriteNivel(int nivel) {
    auto primero = [](Elemento* e) {
        if (e) e->unLoad();
    };
    switch (nivel) {
    case Nivel::nivel1:
        for (Elemento* e : std::initializer_list<Elemento*>{marinosA[0], autoMarinos[0], construccionesA[0], minas[0]})
            primero(e);
        if (jefeFase1) jefeFase1->unLoad();
        break;
    case Nivel::nivel2:
        for (Elemento* e : std::initializer_list<Elemento*>{marinosA[0], autoMarinos[0], marinosB[0], yates[0], puente})
            primero(e);
        if (jefeFase2) jefeFase2->unLoad();
        break;
    case Nivel::nivel3:
        for (Elemento* e : std::initializer_list<Elemento*>{
                 cochesPolicia[0], tanques[0], taxis[0], cochesSimples[0], carrozas[0], construccionesB[0],
                 construccionesC[0], construccionesD[0], construccionesE[0], jefesFase3[0], jefesFase3[1],
                 jefesFase3[2], tierra})
            primero(e);
        break;
    default:
        break;
    }
    tiempo->unLoad();
}

void Pantalla::presentacion() {
    for (;;) {
        const bool terminada = animacion->DrawAnimation();
        SDL_SetClipRect(screen, nullptr);
        SDL_Flip(screen);
        SDL_Delay(timeLeft());
        nextTime();
        if (terminada) return;
    }
}

void Pantalla::cargarSiguienteFase() {
    if (juego->getNivel() >= Nivel::nivel3) {
        setVolverAOpciones(true);
        return;
    }
    Mix_HaltChannel(-1);
    iniciarPantalla();
    SDL_SetClipRect(screen, nullptr);
    audio->empezarMusica(Musica::opciones);
    initSpriteNivel(juego->getNivel() + 1);
    // As after a diary: one continue, and no checkpoint of the old mission.
    juego->establecerContinue();
    juego->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
    empezarMusica(juego->getNivel());
}

// ---- Boss start -----------------------------------------------------------------

namespace {

void iniciarFinal(Pantalla& p, int nivel) {
    std::printf("Cargando elementos del final del nivel %d\n", nivel);
    switch (nivel) {
    case Nivel::nivel1:
        if (p.torreBalnearioA) p.torreBalnearioA->iniciar();
        if (p.torreBalnearioB) p.torreBalnearioB->iniciar();
        if (p.jefeFase1) p.jefeFase1->iniciar();
        break;
    case Nivel::nivel2:
        if (p.jefeFase2) p.jefeFase2->iniciar();
        break;
    default:
        break;
    }
    p.jugador->getDisparoJugador()->iniciar();
    p.jugador->setX(float(260 - p.jugador->getAncho() / 2));
    p.jugador->setY(380);
    p.audio->terminarMusica();
    p.setFinal(p.juego->getCiclos());
    p.juego->setZonaSobrepasada(ZonaSobrepasada::zonaFinal);
    p.logoAbajo->setY(480);
    p.logoAbajo->setDY(-20);
    p.logoArriba->setY(-240);
    p.logoArriba->setDY(20);
    p.audio->playSonido(EfectoSonido::compuertas_cerrar);
    p.juego->setMapaParado(true);
}

}  // namespace

void Pantalla::initFinalNivel1() { iniciarFinal(*this, Nivel::nivel1); }

void Pantalla::initFinalNivel2() { iniciarFinal(*this, Nivel::nivel2); }

void Pantalla::initFinalNivel3() { iniciarFinal(*this, Nivel::nivel3); }

// ---- Phase animations ---------------------------------------------------------------

namespace {

// A new player of the current level's animation `guion`, read from the
// archive "data/<archivo>" whose name has the level for %d.
SDL_Animation* animacionDeFase(Pantalla& p, const char* archivo, const char* guion, int ancho) {
    char nombre[64];
    std::snprintf(nombre, sizeof nombre, archivo, p.juego->getNivel());
    SDL_Animation* a = new SDL_Animation(p.screen, ancho, 480);
    a->inVariable("fuente", fuenteAnimaciones);
    a->inVariable("conf_ruta", p.configuracion->getDirectorio());
    a->loadBuffer(p.BufferFromRar((std::string("data/") + nombre).c_str(), guion), nombre);
    return a;
}

}  // namespace

void Pantalla::cargarIntro() {
    delete animacion;
    animacion = animacionDeFase(*this, "intro_fase%d.zin", "intro.zxml", 640);
}

void Pantalla::cargarVS() {
    delete animacion;
    animacion = animacionDeFase(*this, "vs_fase%d.zvs", "vs.zxml", 520);
}

void Pantalla::cargarDiario() {
    delete animacionDiario;
    animacionDiario =
        animacionDeFase(*this, "diario_fase%d.zvs", "diario.zxml", juego->getNivel() == Nivel::nivel3 ? 640 : 520);
}

void Pantalla::cargarMitadVersus() {
    const int alto = 240;
    Elemento* mitades[] = {mitadArriba, mitadAbajo};
    for (int i = 0; i < 2; i++) {
        SDL_Surface* s = superficieColor(screen, anchoJuego, alto, 0, 0, 0);
        if (s) {
            SDL_Rect origen = {0, Sint16(i * alto), Uint16(anchoJuego), Uint16(alto)};
            SDL_BlitSurface(screen, &origen, s, nullptr);
        }
        Frame f;
        f.loadSurface(s);
        if (mitades[i]->listaFrames[0].surface) mitades[i]->listaFrames[0].unLoad();
        mitades[i]->addFrame(0, f);
        mitades[i]->setY(float(i * alto));
    }
}
