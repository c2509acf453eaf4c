// The boss start of each mission and its boss scene: the fight, the
// reinforcements that keep coming, the hits on the boss and the record of
// its defeat.
#include <cstdio>
#include <cstdlib>

#include "Audio.h"
#include "BioPic.h"
#include "CocheSimple.h"
#include "DisparoJugador.h"
#include "DisparosEnemigos.h"
#include "Elemento.h"
#include "Explosion.h"
#include "Helicoptero.h"
#include "JefeFase1.h"
#include "JefeFase2.h"
#include "JefeFase3.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "MapaAgua.h"
#include "Marinos.h"
#include "Pantalla.h"
#include "Tanque.h"
#include "TipoElemento.h"
#include "TorreBalneario.h"

namespace {

// One row of a reinforcement's movement table.
struct Fila {
    // The fields are passed in this order to addMovimiento: type, cycles, x, y, frame.
    int tipo, ciclos, x, y, frame;
};

// The helicopter pair of mission 2: both dive in and stop, then leave by
// the draw b shared by the pair.
const Fila helicopteroEntrada[2][2] = {
    {{TipoMovimiento::rectoApuntando, 25, 2, 10, -1}, {TipoMovimiento::parar, 5, 2, 6, -1}},
    {{TipoMovimiento::rectoApuntando, 25, -2, 10, -1}, {TipoMovimiento::parar, 5, 2, 6, -1}},
};
// Indexed [side][b][row], where b comes from rand() % 3 and is shared by both helicopters. Each
// exit accelerates for 10 cycles, then flies straight with cycles -1. Exit 2 is the same for both
// sides.
const Fila helicopteroSalida[2][3][2] = {
    {{{TipoMovimiento::acelerar, 10, -6, 0, -1}, {TipoMovimiento::rectoApuntando, -1, -6, 0, -1}},
     {{TipoMovimiento::acelerar, 10, -6, 6, -1}, {TipoMovimiento::rectoApuntando, -1, -6, 6, -1}},
     {{TipoMovimiento::acelerar, 10, 0, -6, -1}, {TipoMovimiento::rectoApuntando, -1, 0, -6, -1}}},
    {{{TipoMovimiento::acelerar, 10, 6, 0, -1}, {TipoMovimiento::rectoApuntando, -1, 6, 0, -1}},
     {{TipoMovimiento::acelerar, 10, 6, 6, -1}, {TipoMovimiento::rectoApuntando, -1, 6, 6, -1}},
     {{TipoMovimiento::acelerar, 10, 0, -6, -1}, {TipoMovimiento::rectoApuntando, -1, 0, -6, -1}}},
};

// The tank of mission 2 drives 160 px in, waits 100 cycles aiming and
// drives back: from the right (0) or from the left (1).
const Fila tanque[2][3] = {
    {{TipoMovimiento::recto, 40, -4, 0, -1}, {TipoMovimiento::esperar, 100, 1, 0, -1}, {TipoMovimiento::recto, 40, 4, 0, -1}},
    {{TipoMovimiento::recto, 40, 4, 0, -1}, {TipoMovimiento::esperar, 100, -1, 0, -1}, {TipoMovimiento::recto, 40, -4, 0, -1}},
};

// Every row is appended in table order. N is taken from the array's size.
template <class T, int N>
void mover(T* e, const Fila (&filas)[N]) {
    for (const Fila& f : filas) e->addMovimiento(f.tipo, f.ciclos, f.x, f.y, f.frame);
}

// The hero's bullets, then his balls, then his body against the crab or
// the octopus; the killing hit records the defeat.
template <class Jefe>
void golpesAlJefe(Pantalla& p, Jefe* jefe) {
    DisparoJugador* d = p.jugador->getDisparoJugador();
    // Each hit on the boss spends the projectile and sparks at it. Once the boss has no hits left,
    // the current cycle is stored with setSalirFase, which the boss frame reads as the defeat.
    auto golpe = [&](Elemento* e) {
        jefe->addImpactosParaMorir(p.audio, p.juego, p.explosion);
        e->setActivo(0);
        p.crearChispa(e->getX(), e->getY());
        if (jefe->getImpactosParaMorir() <= 0) p.setSalirFase(p.juego->getCiclos());
    };
    for (int i = 0; i < DisparoJugador::numDisparos; i++) {
        Elemento* b = d->getDisparo(i);
        // colision returns an int, and 1 counts as a hit.
        if (b->getActivo() && jefe->getActivo() && jefe->colision(b) == 1) golpe(b);
    }
    if (p.balonesActivos)
        for (int i = 0; i < DisparoJugador::numBalones; i++) {
            Elemento* b = d->getBalon(i);
            if (b->getActivo() && jefe->getActivo() && jefe->colision(b) == 1) golpe(b);
        }
    // A touch kills at once, whatever power runs: no voice, no pick-ups.
    Jugador* j = p.jugador;
    // The state is set straight to muriendo instead of going through morirJugador, so no shield
    // test is made.
    if (jefe->getActivo() && !j->getFantasma() && jefe->colisionConJugador(j) == 1 &&
        j->getEstado() == EstadoJugador::jugando)
        j->setEstado(EstadoJugador::muriendo);
}

// The crab's call answered: sirens, both towers open with new shots, and
// two crab robots surface, one on the left, one on the right.
void refuerzosNivel1(Pantalla& p) {
    // dibujarFinal1 calls this on each frame in which getFinLLamada() returns 1.
    p.audio->playSonido(EfectoSonido::sirenas);
    TorreBalneario* torres[] = {p.torreBalnearioA, p.torreBalnearioB};
    // Both towers have their cycles reset before either one opens. Missing towers are skipped.
    for (TorreBalneario* t : torres)
        if (t) t->resetearCiclos();
    for (TorreBalneario* t : torres)
        if (t) t->abrirTorre();
    if (p.torreBalnearioA) p.torreBalnearioA->addDisparo(40, TipoElemento::balaenemigo1, MovDisparo::apuntado, 4, 90);
    if (p.torreBalnearioB) p.torreBalnearioB->addDisparo(60, TipoElemento::balaenemigo1, MovDisparo::apuntado, 4, 60);

    struct Robot {
        int hastaX, minimoX, y, primerDisparo, intervalo;
    };
    // Each robot has an x limit and a lower x bound, a y from yEnPantalla, a first-shot delay and
    // a shot interval.
    const Robot robots[] = {{150, 0, p.yEnPantalla(7, 4), 70, 80}, {480, 220, p.yEnPantalla(2, 1), 90, 90}};
    for (const Robot& r : robots) {
        // A negative index means no free cangrebot slot. That robot is skipped, and its slot is
        // taken from marinosA.
        const int i = p.elementoLibre(TipoElemento::cangrebot);
        if (i < 0) continue;
        Marinos* m = p.marinosA[i];
        const int azar = std::rand();
        // A draw no greater than hastaX is used as it is; any other draw is taken modulo hastaX.
        // The result is then raised to minimoX. For example, with 480 and 220, a draw of 1000
        // gives 1000 % 480 = 40, which is raised to 220.
        int x = azar <= r.hastaX ? azar : azar % r.hastaX;
        if (x < r.minimoX) x = r.minimoX;
        m->setX(float(x));
        m->setY(float(r.y));
        m->setActivo(1);
        m->setMoverY(0);
        m->setTiempoEsconderse(180);
        m->addDisparo(r.primerDisparo, TipoElemento::balaenemigo1, MovDisparo::apuntado, 6, r.intervalo);
    }
}

void helicopterosNivel2(Pantalla& p) {
    // The left slot is asked for at once. The right one is asked for inside the loop, after the
    // left helicopter is activated.
    const int izquierdo = p.elementoLibre(TipoElemento::helicoptero);
    // One exit choice is shared by the pair.
    const int b = std::rand() % 3;
    const int centros[2] = {p.xEnPantalla(5, 1), p.xEnPantalla(5, 4)};
    for (int lado = 0; lado < 2; lado++) {
        const int i = lado == 0 ? izquierdo : p.elementoLibre(TipoElemento::helicoptero);
        if (i < 0) continue;
        Helicoptero* h = p.helicopteros[i];
        // Centred on the column's x, starting just above the top edge at y = -height.
        h->setX(h->getCentrarXen(float(centros[lado])));
        h->setY(float(-h->getAlto()));
        h->setActivo(1);
        mover(h, helicopteroEntrada[lado]);
        mover(h, helicopteroSalida[lado][b]);
    }
}

void tanqueNivel2(Pantalla& p) {
    const int i = p.elementoLibre(TipoElemento::tanque);
    if (i < 0) return;
    Tanque* t = p.tanques[i];
    t->setY(t->getCentrarYen(float(p.yEnPantalla(10, 1))));
    t->setActivo(1);
    // The bit picks the row of tanque. 1 starts at -width and enters from the left; 0 starts at
    // anchoJuego and enters from the right.
    const int desdeIzquierda = std::rand() & 1;
    t->setX(desdeIzquierda ? float(-t->getAncho()) : float(p.anchoJuego));
    mover(t, tanque[desdeIzquierda]);
    t->addDisparo(30, TipoElemento::balaenemigo1, MovDisparo::direccionTorreta, 5, 40);
}

void cocheNivel3(Pantalla& p) {
    const int i = p.elementoLibre(TipoElemento::cocheSimple);
    if (i < 0) return;
    CocheSimple* c = p.cochesSimples[i];
    // A car model from 1 to 13.
    c->selCoche(std::rand() % 13 + 1);
    const int carril = std::rand() & 1;
    c->setX(c->getCentrarXen(float(carril == 0 ? p.xEnPantalla(13, 11) : p.xEnPantalla(11, 2))));
    const int subiendo = std::rand() & 1;
    // A rising car starts at the bottom edge and moves -8 per cycle. Otherwise it starts above the
    // top edge and moves +8. Cycles -1 means no end is set.
    c->setY(subiendo ? float(p.altoJuego) : float(-c->getAlto()));
    c->setActivo(1);
    c->addMovimiento(TipoMovimiento::recto, -1, 0, subiendo ? -8 : 8, -1);
}

}  // namespace

// ---- Boss start ---------------------------------------------------------------

namespace {

void iniciarFinal(Pantalla& p, int nivel) {
    std::printf("Cargando elementos del final del nivel %d\n", nivel);
    if (nivel == Nivel::nivel1)
        for (TorreBalneario* t : {p.torreBalnearioB, p.torreBalnearioA})
            if (t) {
                t->iniciar();
                t->setActivo(1);
            }
    p.jugador->getDisparoJugador()->iniciar();
    if (nivel == Nivel::nivel2) {
        if (p.jefeFase2) p.jefeFase2->iniciar();
        p.mapaAgua->Cargar(p.screen);
    }
    if (nivel == Nivel::nivel3) {
        for (JefeFase3* j : p.jefesFase3)
            if (j) j->iniciar();
        if (p.bioPic) p.bioPic->iniciar();
    }
    // The hero's centre is placed at x 260, with y at 380.
    p.jugador->setX(float(260 - p.jugador->getAncho() / 2));
    p.jugador->setY(380);
    p.audio->terminarMusica();
    p.audio->prepararMusicasJefe(nivel);
    // The current cycle is stored as the start of the boss part.
    p.setFinal(p.juego->getCiclos());
    p.juego->setZonaSobrepasada(ZonaSobrepasada::zonaFinal);
    // On mission 3, no party is carried over from before the boss.
    if (nivel == Nivel::nivel3) p.fiestaPendiente = false;
    p.empezarCierrePaneles();
    // Only the flag: the scenes draw their own ground.
    p.juego->setMapaParado(true);
}

}  // namespace

void Pantalla::initFinalNivel1() { iniciarFinal(*this, Nivel::nivel1); }

void Pantalla::initFinalNivel2() { iniciarFinal(*this, Nivel::nivel2); }

void Pantalla::initFinalNivel3() { iniciarFinal(*this, Nivel::nivel3); }

// ---- Boss scenes ----------------------------------------------------------------

void Pantalla::dibujarFinal() {
    switch (juego->getNivel()) {
    case Nivel::nivel1: dibujarFinal1(); break;
    case Nivel::nivel2: dibujarFinal2(); break;
    case Nivel::nivel3: dibujarFinal3(); break;
    default: break;
    }
    // The versus screen's halves slide apart over the scene.
    if (mitadAbajo->getY() < altoJuego) {
        mitadAbajo->mover();
        mitadAbajo->dibujar(screen);
    }
    if (mitadArriba->getY() > -altoJuego / 2) {
        mitadArriba->mover();
        mitadArriba->dibujar(screen);
    }
}

void Pantalla::dibujarFinal1() {
    mapa->dibujarFinal(screen, juego);
    for (TorreBalneario* t : {torreBalnearioA, torreBalnearioB})
        if (t && t->getActivo() == 1) t->dibujar(screen);
    explosion->dibujarExplosionTierra(screen);
    moverEnemigoTierra();
    CierreFotograma cierre;
    cierre.trasDisparosEnemigos = [this] {
        anotar("jefe");
        if (jefeFase1 && jefeFase1->getActivo() == 1) {
            jefeFase1->mover();
            jefeFase1->crearDisparo(disparosEnemigos, audio);
            jefeFase1->dibujar(screen);
        }
        // The reinforcements are checked after the boss has moved and shot.
        if (jefeFase1 && jefeFase1->getFinLLamada() == 1) refuerzosNivel1(*this);
    };
    cierre.chispasAntesDelJugador = true;
    cierre.trasColisiones = [this] {
        anotar("golpes");
        // Hits on the boss are tested after the frame's normal collisions.
        if (jefeFase1) golpesAlJefe(*this, jefeFase1);
    };
    cerrarFotograma(cierre);
}

void Pantalla::dibujarFinal2() {
    const int c = juego->getCiclos();
    // Helicopters come every 300 cycles and tanks every 400, so both arrive together at cycle
    // 1200.
    if (c % 300 == 0) helicopterosNivel2(*this);
    if (c % 400 == 0) tanqueNivel2(*this);
    mapaAgua->dibujarMapa(screen);
    if (espuma) {
        // The foam steps to its next frame every 10 cycles.
        if (c % 10 == 0) espuma->selSiguienteFrame_Rebote();
        espuma->dibujar(screen);
    }
    if (puente) puente->dibujar(screen);
    explosion->dibujarExplosionTierra(screen);
    moverEnemigoTierra();
    if (jefeFase2 && jefeFase2->getActivo()) {
        jefeFase2->crearDisparo(disparosEnemigos, audio);
        jefeFase2->dibujar(screen);
    }
    CierreFotograma cierre;
    cierre.enemigosAireTrasExplosiones = true;
    cierre.trasColisiones = [this] {
        anotar("golpes");
        if (jefeFase2) golpesAlJefe(*this, jefeFase2);
    };
    cerrarFotograma(cierre);
}

void Pantalla::dibujarFinal3() {
    const int c = juego->getCiclos();
    mapa->dibujarFinal(screen, juego);
    explosion->dibujarExplosionTierra(screen);
    moverEnemigoTierra();
    if (c % 120 == 0) cocheNivel3(*this);
    if (tierra) tierra->dibujar(screen);

    // enPie counts the gods that are not ghosts; atacando counts those attacking now.
    int enPie = 0, atacando = 0;
    for (JefeFase3* j : jefesFase3) {
        if (!j) continue;
        if (j->getActivo()) {
            j->dibujar(screen);
            j->crearDisparo(disparosEnemigos);
        }
        enPie += !j->getFantasma();
        atacando += j->getEnAtaque();
    }
    // Every 600 cycles a party is booked if any god stands. It starts only on a frame with no god
    // attacking.
    if (c % 600 == 0 && enPie > 0) fiestaPendiente = true;
    if (fiestaPendiente && atacando == 0) {
        fiestaPendiente = false;
        for (int d = numJefesFase3 - 1; d >= 0; d--)
            if (jefesFase3[d]) jefesFase3[d]->setFiesta(true);
        if (bioPic) bioPic->mostrarBioPic();
        audio->empezarMusicaSecundaria(Musica::marinera);
    }
    // The party song plays only while every god still standing dances.
    for (JefeFase3* j : jefesFase3)
        if (j && !j->getFiesta() && !j->getFantasma()) {
            audio->terminarMusicaSecundaria();
            break;
        }
    if (bioPic && bioPic->getBiopicFuera()) {
        bioPic->crearDisparo(disparosEnemigos);
        bioPic->dibujar(screen);
    }
    cerrarFotograma(CierreFotograma());

    bool vencidos = true;
    // vencidos stays true only if every slot is non-null and a ghost, so one null slot keeps it
    // false. The defeat cycle is stored only while salirFase <= 0.
    for (JefeFase3* j : jefesFase3) vencidos = vencidos && j && j->getFantasma();
    if (vencidos && salirFase <= 0) setSalirFase(juego->getCiclos());
}
