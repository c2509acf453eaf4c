// The hero, his powers, the pick-ups and the sparks on the play field.
#include "Pantalla.h"

#include <cstdlib>

#include "Agregador.h"
#include "Audio.h"
#include "AutoMarino.h"
#include "Balon.h"
#include "BioPic.h"
#include "CargaFotos.h"
#include "Carroza.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "DisparoJugador.h"
#include "DisparosEnemigos.h"
#include "Enemigo2Frames.h"
#include "EnemigoConTorreta.h"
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
#include "Marinos.h"
#include "Recorridos.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Yate.h"

using namespace recorridos;

namespace {

// The bomb's blast on the members of some pools: up to `golpes` hits each,
// a further hit only while the last one left some.
struct PasoBomba {
    // Pools walked together; the index k that recorrerConPool passes picks the matching entry of
    // golpe.
    Grupo grupo;
    // A porIndice group needs one entry per pool, up to four; a uno group uses only the first.
    Golpe golpe[4];  // by pool of the group
    // Most hits one member can take from a single bomb.
    int golpes;
};

// Mission tables, walked before bombaComun. On mission one, for example, each active marinosA
// member takes up to 3 Marinos hits.
const PasoBomba bombaNivel1[] = {
    {uno(pool<&Pantalla::marinosA>()), {&golpe<Marinos>}, 3},
    {uno(pool<&Pantalla::autoMarinos>()), {&golpe<Enemigo2Frames>}, 1},
    {uno(pool<&Pantalla::construccionesA>()), {&golpe<Construcciones>}, 1},
};
const PasoBomba bombaNivel3[] = {
    {uno(pool<&Pantalla::cochesSimples>()), {&golpe<CocheSimple>}, 1},
    {uno(pool<&Pantalla::taxis>()), {&golpe<Taxi>}, 3},
    {uno(pool<&Pantalla::tanques>()), {&golpe<EnemigoConTorreta>}, 4},
    {uno(pool<&Pantalla::carrozas>()), {&golpe<Carroza>}, 6},
};
const PasoBomba bombaNivel2[] = {
    {uno(pool<&Pantalla::cochesSimples>()), {&golpe<CocheSimple>}, 1},
    {uno(pool<&Pantalla::taxis>()), {&golpe<Taxi>}, 3},
    {uno(pool<&Pantalla::tanques>()), {&golpe<EnemigoConTorreta>}, 4},
    {porIndice(pool<&Pantalla::marinosA>(), pool<&Pantalla::marinosB>()), {&golpe<Marinos>, &golpe<Marinos>}, 3},
    {uno(pool<&Pantalla::yates>()), {&golpe<EnemigoConTorreta>}, 3},
    {uno(pool<&Pantalla::conchas>()), {&golpe<Concha>}, 3},
};
// Fliers and helicopters of every mission, bombed on any mission after its own table.
const PasoBomba bombaComun[] = {
    {porIndice(pool<&Pantalla::generalNivel1A>(), pool<&Pantalla::generalNivel1B>(),
               pool<&Pantalla::generalNivel1C>(), pool<&Pantalla::helicopteros>()),
     {&golpe<GeneralNivel1>, &golpe<GeneralNivel1>, &golpe<GeneralNivel1>, &golpe<Enemigo2Frames>},
     1},
    {porIndice(pool<&Pantalla::generalNivel2A>(), pool<&Pantalla::generalNivel2B>(),
               pool<&Pantalla::generalNivel2C>()),
     {&golpe<GeneralNivel2>, &golpe<GeneralNivel2>, &golpe<GeneralNivel2>},
     3},
    {porIndice(pool<&Pantalla::generalNivel3A>(), pool<&Pantalla::generalNivel3B>(),
               pool<&Pantalla::generalNivel3C>()),
     {&golpeReiniciando<GeneralNivel3>, &golpeReiniciando<GeneralNivel3>, &golpeReiniciando<GeneralNivel3>},
     5},
};

// For each active member, hits are applied while fewer than golpes have landed and the last
// returned more than zero. With golpes 3, returns of 2, 1, 0 give three hits; a first return of 0
// stops after one.
template <size_t N>
void bomba(Pantalla& p, const PasoBomba (&pasos)[N]) {
    for (const PasoBomba& paso : pasos)
        recorrerConPool(p, paso.grupo, [&](Elemento* e, int k) {
            // Members whose flag is anything but 1 are left alone.
            if (e->getActivo() != 1) return;
            int quedan = 1;
            for (int n = 0; n < paso.golpes && quedan > 0; n++)
                quedan = paso.golpe[k](e, p.audio, p.juego, p.explosion);
        });
}

// The screen shake of the bomb trail, by the trail's counter modulo 7.
struct Temblor {
    int dx, dy;
};
// Offset pairs for the shake, taken in turn by the counter.
const Temblor temblores[7] = {{5, 4}, {-15, -13}, {15, 18}, {-8, 5}, {5, 4}, {-5, -3}, {5, 4}};

}  // namespace

void Pantalla::morirJugador() {
    // Once he is falling, a second hit in the same frame drops nothing more.
    if (jugador->getEstado() == EstadoJugador::muriendo) return;
    // Pick-ups drop 50 px above the hero. The power one drifts right (dx 4) and the shot one left
    // (dx -4), both rising (dy -4), so they do not overlap.
    const int x = int(jugador->getX());
    const int y = int(jugador->getY() - 50);
    // A power pick-up drops if he held any powers or any bar charge; a shot pick-up drops if his
    // shot type was above the first.
    if (juego->getPoderes() > 0 || juego->getBarraPoder() > 0) crearAgregador(TipoAgregador::agPoder, x, y, 4, -4);
    if (juego->getTipoDisparo() > 0) crearAgregador(TipoAgregador::agDisparo, x, y, -4, -4);
    jugador->morir(audio);
}

void Pantalla::dibujarJugador() {
    const int ciclo = juego->getCiclos();
    switch (jugador->getEstado()) {
    case EstadoJugador::entrando: {
        // Entering, he climbs 4 px a frame until 60 cycles before cicloFinEntrada. Then the two
        // flags to comprobarTeclas turn true. With cicloFinEntrada 500, he climbs below cycle 440,
        // holds from 440 to 500, and plays from 501 with the ghost off.
        const bool subiendo = ciclo < cicloFinEntrada - 60;
        if (jugador->comprobarTeclas(juego, joystick, audio, !subiendo, !subiendo, true)) usarPoder();
        if (subiendo) jugador->setY(jugador->getY() - 4);
        if (cicloFinEntrada < ciclo) {
            jugador->setEstado(EstadoJugador::jugando);
            jugador->setFantasma(0);
        }
        break;
    }
    case EstadoJugador::muriendo:
        jugador->setFantasma(1);
        break;
    // A death costs a life, leaves 2 powers and starts a new entry.
    case EstadoJugador::muerto:
        juego->setPoderes(2);
        juego->removeVidas();
        entradaJugador();
        break;
    case EstadoJugador::saliendo:
        // Leaving, he rises 18 px a frame as a ghost.
        jugador->setY(jugador->getY() - 18);
        jugador->setFantasma(1);
        break;
    default:
        if (jugador->comprobarTeclas(juego, joystick, audio, true, true, true)) usarPoder();
        break;
    }
    // He is drawn whatever his state.
    jugador->dibujar(screen, juego, joystick, audio);
}

void Pantalla::usarPoder() {
    switch (juego->getPoderSel()) {
    case TipoPoder::escudo:
        audio->playSonido(EfectoSonido::superescudo);
        juego->setPoderActivo(true);
        break;
    // The bomb restarts the shared counter, clears the enemies at once, and then lets the trail
    // run frame by frame in comprobarEstelaBomba.
    case TipoPoder::bomba:
        estelaBomba->setActivo(1);
        contadorPoder = 0;
        eliminarEnemigosPantalla();
        audio->playSonido(EfectoSonido::bombapoderes);
        break;
    case TipoPoder::clonacion:
        audio->playSonido(std::rand() % 2 == 0 ? EfectoSonido::clonacion0 : EfectoSonido::clonacion1);
        juego->setPoderActivo(true);
        break;
    // The yellow power clears enemy shots and launches every ball together; comprobarBalones then
    // drives them.
    case TipoPoder::amarillo: {
        audio->playSonido(EfectoSonido::mareola);
        contadorPoder = 0;
        disparosEnemigos->iniciar();
        DisparoJugador* d = jugador->getDisparoJugador();
        for (int i = 0; i < DisparoJugador::numBalones; i++) {
            d->getBalon(i)->iniciar();
            d->getBalon(i)->setActivo(1);
        }
        balonesActivos = true;
        break;
    }
    default:
        break;
    }
}

// Applies the mission's table, then the common one, and finally clears every enemy shot on screen.
void Pantalla::eliminarEnemigosPantalla() {
    switch (juego->getNivel()) {
    case Nivel::nivel1: bomba(*this, bombaNivel1); break;
    case Nivel::nivel2: bomba(*this, bombaNivel2); break;
    case Nivel::nivel3: bomba(*this, bombaNivel3); break;
    default: break;
    }
    bomba(*this, bombaComun);
    disparosEnemigos->iniciar();
}

// While the bomb trail or the balls run in a boss part, the boss holds fire.
void Pantalla::bloquearDisparosJefes() {
    // Only in the boss part (final above 0); elsewhere there is no boss to hold.
    if (final <= 0) return;
    switch (juego->getNivel()) {
    case Nivel::nivel1:
        if (jefeFase1) jefeFase1->bloquearDisparos();
        break;
    case Nivel::nivel2:
        if (jefeFase2) jefeFase2->bloquearDisparos();
        break;
    case Nivel::nivel3:
        for (JefeFase3* j : jefesFase3)
            if (j) j->bloquearDisparos();
        if (bioPic) bioPic->bloquearDisparos();
        break;
    default:
        break;
    }
}

// Runs each frame while the trail is active. Setting pausaDisparoEnemigo to 40 every frame keeps
// enemy fire off until 40 frames after the trail ends. Red flashes on even counts. The shake takes
// counts whose remainder by 14 is 0 to 8, that is 9 of every 14 frames. At count 3 there is no
// flash, and the shake uses temblores[3] = (-8, 5).
void Pantalla::comprobarEstelaBomba() {
    if (!estelaBomba->getActivo()) return;
    bloquearDisparosJefes();
    pausaDisparoEnemigo = 40;
    estelaBomba->mover();
    estelaBomba->dibujar(screen);
    if (contadorPoder % 2 == 0) {
        cargaFotos::colorSolido(flashRojo, screen, anchoJuego, altoJuego, 255, 0, 0);
        flashRojo->dibujar(screen);
    }
    if (contadorPoder % 14 <= 8) {
        const Temblor& t = temblores[contadorPoder % 7];
        guardarImgTemblor();
        dibujarImgEn(t.dx, t.dy);
    }
    contadorPoder++;
    // When the trail leaves the screen, the map is restarted, the trail is parked at altoJuego and
    // the counter returns to 0.
    if (estelaBomba->fueraLimitesDePantalla()) {
        mapa->play();
        estelaBomba->setActivo(0);
        estelaBomba->setY(altoJuego);
        contadorPoder = 0;
    }
}

void Pantalla::comprobarBalones() {
    DisparoJugador* d = jugador->getDisparoJugador();
    if (balonesActivos) {
        bloquearDisparosJefes();
        contadorPoder++;
        // Yellow flashes on 3 of every 7 frames, at remainders 0 to 2.
        if (contadorPoder % 7 <= 2) {
            cargaFotos::colorSolido(flashAmarillo, screen, anchoJuego, altoJuego, 255, 255, 0);
            flashAmarillo->dibujar(screen);
        }
        pausaDisparoEnemigo = 40;
        for (int i = 0; i < DisparoJugador::numBalones; i++) {
            Balon* b = d->getBalon(i);
            if (!b->getActivo()) continue;
            // A ball past either side has its horizontal speed reversed, so it bounces within 0 to
            // anchoJuego minus its width.
            if (b->getX() < 0 || b->getX() > anchoJuego - b->getAncho()) b->cambiarVelHorizontal();
            b->mover();
            b->dibujar(screen);
            // A ball above its upper limit is switched off and stays off.
            if (b->getY() < b->getLimiteSup()) b->setActivo(0);
        }
    }
    // The flag is rebuilt from the balls themselves, so the power ends on the frame after the last
    // ball goes off.
    balonesActivos = false;
    for (int i = 0; i < DisparoJugador::numBalones; i++)
        if (d->getBalon(i)->getActivo()) balonesActivos = true;
    if (!balonesActivos) contadorPoder = 0;
}

// Takes the first free pick-up slot. It returns nullptr when all are in use, and callers must
// check.
Agregador* Pantalla::crearAgregador(int tipo, int x, int y) {
    const int i = elementoLibre(TipoElemento::agregador);
    if (i < 0) return nullptr;
    Agregador* a = agregadores[i];
    a->setTipo(tipo);
    a->setAgX(x);
    a->setAgY(y);
    a->setActivo(1);
    return a;
}

// Pick-up that drifts by dx, dy for 13 cycles; nothing happens when no slot is free.
void Pantalla::crearAgregador(int tipo, int x, int y, int dx, int dy) {
    Agregador* a = crearAgregador(tipo, x, y);
    if (!a) return;
    a->setAgDX(dx);
    a->setAgDY(dy);
    a->setAgCiclos(13);
}

// Empty slots are skipped.
void Pantalla::dibujarAgregadores() {
    for (Agregador* a : agregadores)
        if (a && a->getActivo() == 1) {
            a->mover();
            a->dibujar(screen);
        }
}

// When every spark slot is busy, the spark is dropped.
void Pantalla::crearChispa(float x, float y) {
    const int i = elementoLibre(TipoElemento::chispa);
    if (i < 0) return;
    Elemento* c = chispas[i];
    c->setActivo(1);
    c->selFrame(0);
    c->setX(x);
    c->setY(y);
}

// A spark rises 5 px a frame and runs frames 0, 1, 2. Made at frame 0, it shows 1, then 2. On the
// third pass it is switched off, set to frame 2 and handed to dibujar once more.
void Pantalla::dibujarChispas() {
    for (Elemento* c : chispas) {
        if (!c || !c->getActivo()) continue;
        if (c->actualFrame > 1) {
            c->setActivo(0);
            c->selFrame(2);
        } else {
            c->selSiguienteFrame();
        }
        c->setY(c->getY() - 5);
        c->dibujar(screen);
    }
}
