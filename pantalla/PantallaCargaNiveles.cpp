// The mission loaders: each mission's own pools, set pieces and bosses,
// its map and its weather, behind the loading bar.
#include <cstdio>

#include "AutoMarino.h"
#include "BarraDeCarga.h"
#include "BioPic.h"
#include "CargaFotos.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "ElCano.h"
#include "Elemento.h"
#include "Fotos.h"
#include "Fuente.h"
#include "JefeFase1.h"
#include "JefeFase2.h"
#include "JefeFase3.h"
#include "Juego.h"
#include "Mapa.h"
#include "Marinos.h"
#include "Mina.h"
#include "Pantalla.h"
#include "Pools.h"
#include "TablasCarga.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Tiempo.h"
#include "TorreBalneario.h"
#include "Yate.h"

using namespace cargaFotos;

namespace {

// The first line, and the bar restarted for `pasos` steps.
void empezarCarga(Pantalla& p, const char* linea, int pasos) {
    std::printf("%s", linea);
    // The bar gets one step more than the loader's calls to pasoDeNivel: initNivel1 passes 4,
    // steps four times, and the bar is set for 5.
    p.barraDeCarga->setTotalCarga(pasos + 1);
    // The common load built the bar at height 304; mission loads draw it lower, at 400, under
    // their own background.
    p.barraDeCarga->setPosicion(p.anchoPantalla / 2, 400);
    // The loading background, which initSpriteNivel frees at the end.
    if (!p.fondoPresentacion->getSurface())
        Fotos::poner(p.fondoPresentacion, 0, Fotos::cargar("data/fondos.zim", "presentacion.zimp"));
}

// One step's screen: the background, the text, the bar one step on.
void pasoDeNivel(Pantalla& p, const char* texto, bool imprimir) {
    // Each step redraws the loading background, with the text 40 pixels above the bottom of the
    // game area, and passes imprimir on to pasoDeBarra unchanged.
    cargaFotos::pasoDeBarra(p, p.fondoPresentacion, p.altoJuego - 40, texto, imprimir);
}

// A single sprite of a mission, made anew.
void crearSprite(Elemento*& e, const FotosPool& f, float x, float y, int align = Align::alignIzquierda,
                 int valign = VAlign::vAlignArriba) {
    // Whatever e held from an earlier load goes through pools::liberar before e is overwritten, so
    // running a loader again replaces the sprite.
    pools::liberar(e);
    e = sprite(f, x, y, align, valign);
}

// Builds god number dios from its row of dioses. The fire and smoke frames are the ones the floats
// were given, and unLoadSpriteNivel collects them through fotosDe so each picture is freed once.
void crearDios(Pantalla& p, int dios, const std::vector<Frame>& fuego, const std::vector<Frame>& humo) {
    const ConfigDios& c = dioses[dios];
    const std::vector<Frame> fotos = cargar(c.fotos);
    // The boss gets exactly as many frames as its table entry loaded.
    JefeFase3* j = new JefeFase3(int(fotos.size()));
    p.jefesFase3[dios] = j;
    poner(j, fotos);
    j->setFrameExplotado(c.frameExplotado);
    j->setDios(dios);
    j->crearBarraVida(p.screen, c.nombre, 220, c.xBarra, c.yBarra);
    j->setAtaque1(c.ataque1[0], c.ataque1[1]);
    j->setAtaque2(c.ataque2[0], c.ataque2[1]);
    j->setAtaque3(c.ataque3[0], c.ataque3[1]);
    j->setMovimientoFiesta(c.fiesta[0], c.fiesta[1]);
    j->setNumFramesMovimientoFiesta(c.numFramesFiesta);
    // The four main movements fill indexes 0 to 3 in table order.
    for (int i = 0; i < 4; i++) j->setMovimientoPrincipal(i, c.principal[i]);
    // A count of zero or less is not passed on, so that god keeps whatever JefeFase3 starts with.
    if (c.ciclosAtaque > 0) j->setCiclosRealizarAtaque(c.ciclosAtaque);
    j->setX(float(c.x));
    j->setY(float(c.y));
    poner(j->fuego, fuego);
    poner(j->humo, humo);
}

}  // namespace

void Pantalla::initMarinos() {
    crearPool(marinosA, fotosNiveles::cangrebot);
    crearPool(marinosB, fotosNiveles::purpito);
    crearPool(autoMarinos, fotosNiveles::lancha);
    crearPool(yates, fotosNiveles::barkito);
}

void Pantalla::initAutomoviles() {
    crearPool(cochesPolicia, fotosNiveles::cpolicia);
    crearPool(tanques, fotosNiveles::tanque);
    crearPool(taxis, fotosNiveles::taxi);
    crearPool(cochesSimples, fotosNiveles::cocheSimple);
    crearPool(construccionesB, fotosNiveles::barreras[0]);
    crearPool(construccionesC, fotosNiveles::barreras[1]);
    crearPool(construccionesD, fotosNiveles::barreras[2]);
    crearPool(construccionesE, fotosNiveles::barreras[3]);
}

void Pantalla::initNivelComoJugar() {
    empezarCarga(*this, "Cargando elementos del nivel como jugar\n", 1);
    pasoDeNivel(*this, "Creando mapa", true);
    mapa->CargarNivel(Nivel::nivel1, screen);

    // The scripted player moves of the tutorial are copied from the table on every load, replacing
    // any earlier copy.
    controlMovJugadorComoJugar.assign(std::begin(movimientosComoJugar), std::end(movimientosComoJugar));
    crearSprite(pulsa, fotosNiveles::pulsa, 260, 420, Align::alignCentro, VAlign::vAlignCentro);
    crearSprite(flechas, fotosNiveles::flechas, 0, 0);
    crearSprite(carteles, fotosNiveles::carteles, 270, 220, Align::alignCentro, VAlign::vAlignCentro);
    cartelActual = -1;
    std::printf("Cargado nivel como jugar\n");
}

void Pantalla::initNivel1() {
    empezarCarga(*this, "Cargando elementos del nivel 1\n", 4);
    pasoDeNivel(*this, "Creando enemigos marinos", true);
    initMarinos();

    pasoDeNivel(*this, "Creando construcciones", true);
    crearPool(construccionesA, fotosNiveles::caseta);
    crearPool(minas, fotosNiveles::mina);

    pasoDeNivel(*this, "Creando mapa", true);
    mapa->CargarNivel(juego->getNivel(), screen);
    tiempo->CargarNiebla();
    tiempo->CargarNubes();

    pasoDeNivel(*this, "Creando escenario y enemigo final", true);
    // The old boss frees its own pictures before it is deleted, as liberarJefe does on release; a
    // null boss skips only the unLoad.
    if (jefeFase1) jefeFase1->unLoad();
    delete jefeFase1;
    jefeFase1 = new JefeFase1(screen);
    // Both towers show the same eight pictures.
    TorreBalneario* torres[] = {torreBalnearioA, torreBalnearioB};
    // The local array lets crearPool fill both towers from one read of the pictures; the results
    // are written back to the members.
    crearPool(torres, fotosNiveles::torres);
    torreBalnearioA = torres[0];
    torreBalnearioB = torres[1];
    torreBalnearioA->setX(470);
    torreBalnearioA->setY(100);
    torreBalnearioB->setX(-8);
    torreBalnearioB->setY(100);
    std::printf("Cargado nivel 1\n");
}

void Pantalla::initNivel2() {
    empezarCarga(*this, "Cargando elementos del nivel 2\n", 4);
    pasoDeNivel(*this, "Creando enemigos marinos", false);
    initMarinos();

    pasoDeNivel(*this, "Creando automoviles", false);
    initAutomoviles();
    crearPool(conchas, fotosNiveles::konsha);

    pasoDeNivel(*this, "Creando mapa", false);
    // The previous map is unloaded before the new one is read here and in initNivel3, but not in
    // initNivel1.
    mapa->unLoad();
    mapa->CargarNivel(juego->getNivel(), screen);
    crearSprite(puente, fotosNiveles::puente, 0, 0);
    crearSprite(espuma, fotosNiveles::espuma, 0, 0);
    tiempo->CargarNiebla();

    pasoDeNivel(*this, "Creando jefes", false);
    if (jefeFase2) jefeFase2->unLoad();
    delete jefeFase2;
    jefeFase2 = new JefeFase2(screen);
    // ElCano frees its own pictures when deleted, so the old one goes without passing through any
    // Liberacion.
    delete elCano;
    elCano = new ElCano();
    elCano->cargarSprites();
    elCano->iniciar();
    std::printf("Cargado nivel 2\n");
}

void Pantalla::initNivel3() {
    empezarCarga(*this, "Cargando elementos del nivel 3\n", 5);
    pasoDeNivel(*this, "Creando coches", false);
    initAutomoviles();

    pasoDeNivel(*this, "Creando carrozas", false);
    // Fire and smoke are read once: every float shows them, and each god also gets fuego0 and humo
    // through crearDios.
    const std::vector<Frame> modelos = cargar(fotosNiveles::carrozas);
    const std::vector<Frame> fuego0 = cargar(fotosNiveles::fuegoCarroza0);
    const std::vector<Frame> fuego1 = cargar(fotosNiveles::fuegoCarroza1);
    const std::vector<Frame> humo = cargar(fotosNiveles::humoCarroza);
    // This crearPool call takes the already loaded models along with their table.
    crearPool(carrozas, modelos, fotosNiveles::carrozas);
    for (Carroza* c : carrozas) {
        poner(c->fuego0, fuego0);
        poner(c->fuego1, fuego1);
        poner(c->humo, humo);
    }

    pasoDeNivel(*this, "Creando dioses", false);
    for (int dios = 0; dios < numJefesFase3; dios++) {
        // Each god's old object is released before crearDios stores a new one in the same slot.
        pools::liberar(jefesFase3[dios]);
        crearDios(*this, dios, fuego0, humo);
    }

    pasoDeNivel(*this, "Creando biopic", false);
    // A one-member array lets the pool builder make the single BioPic, which is then copied back
    // to bioPic.
    BioPic* pop[] = {bioPic};
    crearPool(pop, fotosNiveles::bioPic, 20);
    bioPic = pop[0];
    bioPic->setX(175);
    bioPic->setY(190);

    pasoDeNivel(*this, "Creando fondo final", false);
    crearSprite(tierra, fotosNiveles::tierra, 0, 17);
    // The map goes after the set pieces are made, just before the third mission's map is read.
    mapa->unLoad();
    mapa->CargarNivel(juego->getNivel(), screen);
    std::printf("Cargado nivel 3\n");
}
