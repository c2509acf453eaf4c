// Each mission's collision steps with the real pools. The order: of two
// targets on the same spot, the one whose step comes first takes the bullet
// and the other is untouched, checked pair by pair along each mission's
// order, then into the flyers every mission shares. Then what each step
// leaves (sparks, gifts), the boss part's targets and the deadly bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Agregador.h"
#include "AutoMarino.h"
#include "Balon.h"
#include "BioPic.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "DisparoJugador.h"
#include "DisparosEnemigos.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "JefeFase3.h"
#include "Juego.h"
#include "Jugador.h"
#include "Marinos.h"
#include "Mina.h"
#include "MisionReal.h"
#include "Tanque.h"
#include "Taxi.h"
#include "TorreBalneario.h"
#include "Yate.h"

using namespace misionReal;

namespace {

// A target of the order: its name for the messages and its member.
struct Objetivo {
    const char* nombre;
    Elemento* (*miembro)(Pantalla*);
    bool recibeGolpes = true;  // a mine only stops the bullet
};

#define OBJETIVO(pool) {#pool, [](Pantalla* p) -> Elemento* { return p->pool[0]; }}

const std::vector<Objetivo> ordenNivel1 = {
    OBJETIVO(marinosA),
    OBJETIVO(autoMarinos),
    OBJETIVO(construccionesA),
    {"minas", [](Pantalla* p) -> Elemento* { return p->minas[0]; }, false},
};
const std::vector<Objetivo> ordenNivel2 = {
    OBJETIVO(marinosA),        OBJETIVO(marinosB), OBJETIVO(autoMarinos),     OBJETIVO(yates),
    OBJETIVO(cochesPolicia),   OBJETIVO(conchas),  OBJETIVO(tanques),         OBJETIVO(taxis),
    OBJETIVO(cochesSimples),   OBJETIVO(construccionesC), OBJETIVO(construccionesB),
    OBJETIVO(construccionesE), OBJETIVO(construccionesD), OBJETIVO(generalNivel1A),
};
const std::vector<Objetivo> ordenNivel3 = {
    OBJETIVO(cochesPolicia),   OBJETIVO(tanques),         OBJETIVO(taxis),
    OBJETIVO(cochesSimples),   OBJETIVO(carrozas),        OBJETIVO(construccionesC),
    OBJETIVO(construccionesB), OBJETIVO(construccionesE), OBJETIVO(construccionesD),
    OBJETIVO(generalNivel1A),
};
// Every mission ends with the flyers it shares with the others.
const std::vector<Objetivo> ordenComun = {
    OBJETIVO(generalNivel1A), OBJETIVO(generalNivel1B), OBJETIVO(generalNivel1C), OBJETIVO(helicopteros),
    OBJETIVO(generalNivel2A), OBJETIVO(generalNivel2B), OBJETIVO(generalNivel2C), OBJETIVO(generalNivel3A),
    OBJETIVO(generalNivel3B), OBJETIVO(generalNivel3C),
};

class ColisionesMisionTest : public MisionRealTest {
protected:
    // Every target of every pool back to rest, the hero out of the way.
    void limpiar() {
        salidaDe([&] { p->iniciarPantalla(); });
        p->jugador->setX(0);
        p->jugador->setY(470);
        p->jugador->setFantasma(1);
    }
    // The target active, solid and sturdy with its centre on (260, 200).
    void poner(Elemento* e) {
        e->setActivo(1);
        e->setFantasma(0);
        e->setImpactosParaMorir(50);
        e->setX(float(260 - e->getAncho() / 2));
        e->setY(float(200 - e->getAlto() / 2));
    }
    // Of `primero` and `segundo` on one spot, which took the only bullet.
    void comprobarPar(const Objetivo& primero, const Objetivo& segundo) {
        limpiar();
        Elemento* a = primero.miembro(p);
        Elemento* b = segundo.miembro(p);
        ASSERT_NE(a, nullptr) << primero.nombre;
        ASSERT_NE(b, nullptr) << segundo.nombre;
        poner(b);
        poner(a);
        Elemento* bala = p->jugador->getDisparoJugador()->getDisparo(0);
        bala->setActivo(1);
        bala->setX(float(260 - bala->getAncho() / 2));
        bala->setY(float(200 - bala->getAlto() / 2));
        ASSERT_TRUE(a->colision(bala)) << primero.nombre << " no toca la bala";
        ASSERT_TRUE(b->colision(bala)) << segundo.nombre << " no toca la bala";
        salidaDe([&] { p->comprobarColisiones(); });
        EXPECT_EQ(bala->getActivo(), 0) << primero.nombre;
        if (primero.recibeGolpes) {
            EXPECT_EQ(a->impactosParaMorir, 49) << primero.nombre << " antes que " << segundo.nombre;
        }
        EXPECT_EQ(b->impactosParaMorir, 50) << segundo.nombre << " después de " << primero.nombre;
    }
    void comprobarOrden(int nivel, std::vector<Objetivo> orden) {
        empezarMision(nivel);
        orden.insert(orden.end(), ordenComun.begin(), ordenComun.end());
        for (size_t i = 0; i + 1 < orden.size(); i++) {
            SCOPED_TRACE(std::string("misión ") + std::to_string(nivel));
            if (std::string(orden[i].nombre) == orden[i + 1].nombre) continue;
            comprobarPar(orden[i], orden[i + 1]);
        }
    }
};

TEST_F(ColisionesMisionTest, EachMissionTestsItsTargetsInItsOwnOrder) {
    comprobarOrden(Nivel::nivel1, ordenNivel1);
    comprobarOrden(Nivel::nivel2, ordenNivel2);
    comprobarOrden(Nivel::nivel3, ordenNivel3);
}

// What a hit leaves behind, step by step: a spark or none, by bullet and by
// ball; the projectile is spent and the target takes one hit either way
// (a mine none).
TEST_F(ColisionesMisionTest, EachStepSparksByBulletAndByBallAsItsOwn) {
    struct Caso {
        int nivel;
        Objetivo objetivo;
        bool chispaBala, chispaBalon;
    };
    const Caso casos[] = {
        {1, OBJETIVO(marinosA), true, true},
        {1, OBJETIVO(autoMarinos), false, false},
        {1, OBJETIVO(construccionesA), true, true},
        {1, {"minas", [](Pantalla* p) -> Elemento* { return p->minas[2]; }, false}, true, true},
        {1, OBJETIVO(generalNivel1C), false, false},
        {1, OBJETIVO(helicopteros), false, false},
        {1, OBJETIVO(generalNivel2B), true, true},
        {1, OBJETIVO(generalNivel3A), true, true},
        {2, OBJETIVO(marinosB), true, true},
        {2, OBJETIVO(autoMarinos), false, true},
        {2, OBJETIVO(yates), true, true},
        {2, OBJETIVO(cochesPolicia), true, true},
        {2, OBJETIVO(conchas), true, true},
        {2, OBJETIVO(tanques), true, true},
        {2, OBJETIVO(taxis), true, true},
        {2, OBJETIVO(cochesSimples), false, true},
        {2, OBJETIVO(construccionesD), false, true},
        {3, OBJETIVO(cochesPolicia), true, true},
        {3, OBJETIVO(tanques), true, true},
        {3, OBJETIVO(taxis), true, true},
        {3, OBJETIVO(cochesSimples), false, false},
        {3, OBJETIVO(carrozas), true, true},
        {3, OBJETIVO(construccionesB), false, true},
        {3, OBJETIVO(generalNivel1A), false, false},
    };
    for (const Caso& c : casos) {
        for (bool balon : {false, true}) {
            SCOPED_TRACE(std::string("misión ") + std::to_string(c.nivel) + ": " + c.objetivo.nombre +
                         (balon ? " con un balón" : " con una bala"));
            if (p == nullptr || p->juego->getNivel() != c.nivel) empezarMision(c.nivel);
            limpiar();
            for (Elemento* s : p->chispas) s->setActivo(0);
            Elemento* e = c.objetivo.miembro(p);
            ASSERT_NE(e, nullptr);
            poner(e);
            DisparoJugador* d = p->jugador->getDisparoJugador();
            Elemento* proyectil = balon ? static_cast<Elemento*>(d->getBalon(0)) : d->getDisparo(0);
            proyectil->setActivo(1);
            proyectil->setX(float(260 - proyectil->getAncho() / 2));
            proyectil->setY(float(200 - proyectil->getAlto() / 2));
            p->balonesActivos = balon;
            ASSERT_TRUE(e->colision(proyectil));
            salidaDe([&] { p->comprobarColisiones(); });
            p->balonesActivos = false;
            int chispas = 0;
            for (Elemento* s : p->chispas) chispas += s->getActivo();
            EXPECT_EQ(chispas, (balon ? c.chispaBalon : c.chispaBala) ? 1 : 0);
            EXPECT_EQ(proyectil->getActivo(), 0);
            EXPECT_EQ(e->impactosParaMorir, c.objetivo.recibeGolpes ? 49 : 50);
        }
    }
}

// A killing hit drops the target's gift only where the step says so.
TEST_F(ColisionesMisionTest, OnlyFloatsAndBigFlyersDropTheirGiftWhenShotDown) {
    struct Caso {
        int nivel;
        Objetivo objetivo;
        bool regalo;
        bool reiniciado;  // inactive after its death (else a wreck or reset by its own class)
    };
    const Caso casos[] = {
        {3, OBJETIVO(carrozas), true, false},
        {1, OBJETIVO(generalNivel3C), true, true},
        {3, OBJETIVO(generalNivel3B), true, true},
        {1, OBJETIVO(marinosA), false, true},
        {3, OBJETIVO(tanques), false, true},
        {1, OBJETIVO(generalNivel2A), false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("misión ") + std::to_string(c.nivel) + ": " + c.objetivo.nombre);
        if (p == nullptr || p->juego->getNivel() != c.nivel) empezarMision(c.nivel);
        limpiar();
        for (Agregador* a : p->agregadores) a->setActivo(0);
        Enemigo* e = static_cast<Enemigo*>(c.objetivo.miembro(p));
        poner(e);
        e->setImpactosParaMorir(1);
        e->setTipoRegalo(TipoAgregador::agVida);
        const int cx = int(e->getCentroX()), cy = int(e->getCentroY());
        Elemento* bala = p->jugador->getDisparoJugador()->getDisparo(0);
        bala->setActivo(1);
        bala->setX(float(260 - bala->getAncho() / 2));
        bala->setY(float(200 - bala->getAlto() / 2));
        salidaDe([&] { p->comprobarColisiones(); });
        Agregador* a = p->agregadores[0];
        EXPECT_EQ(a->getActivo(), c.regalo ? 1 : 0);
        if (c.regalo) {
            EXPECT_EQ(a->getTipo(), TipoAgregador::agVida);
            EXPECT_EQ(int(a->getX()), cx);
            EXPECT_EQ(int(a->getY()), cy);
        }
        if (c.reiniciado) {
            EXPECT_EQ(e->getActivo(), 0);
        } else {
            EXPECT_EQ(e->getFantasma(), 1);
        }
    }
}

// The towers, the gods and the party's pop-up figure are tested only once
// the boss part has begun; the pop-up figure takes no hit.
TEST_F(ColisionesMisionTest, BossTargetsAreHitOnlyInTheBossPart) {
    struct Caso {
        int nivel;
        Objetivo objetivo;
        bool enFinal;
        int impactosDespues;  // of 50; 50 and an active bullet: not tested
        bool gastada;
    };
    const Caso casos[] = {
        {1, {"torreBalnearioA", [](Pantalla* p) -> Elemento* { return p->torreBalnearioA; }}, false, 50, false},
        {1, {"torreBalnearioA", [](Pantalla* p) -> Elemento* { return p->torreBalnearioA; }}, true, 49, true},
        {1, {"torreBalnearioB", [](Pantalla* p) -> Elemento* { return p->torreBalnearioB; }}, true, 49, true},
        {3, {"jefesFase3[1]", [](Pantalla* p) -> Elemento* { return p->jefesFase3[1]; }}, false, 50, false},
        {3, {"jefesFase3[2]", [](Pantalla* p) -> Elemento* { return p->jefesFase3[2]; }}, true, 49, true},
        {3, {"bioPic", [](Pantalla* p) -> Elemento* { return p->bioPic; }}, false, 50, false},
        {3, {"bioPic", [](Pantalla* p) -> Elemento* { return p->bioPic; }}, true, 50, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("misión ") + std::to_string(c.nivel) + ": " + c.objetivo.nombre +
                     (c.enFinal ? " en el final" : " antes del final"));
        if (p == nullptr || p->juego->getNivel() != c.nivel) empezarMision(c.nivel);
        limpiar();
        for (Elemento* s : p->chispas) s->setActivo(0);
        Elemento* e = c.objetivo.miembro(p);
        ASSERT_NE(e, nullptr);
        if (p->torreBalnearioA) p->torreBalnearioA->abierta = true;
        if (p->torreBalnearioB) p->torreBalnearioB->abierta = true;
        poner(e);
        Elemento* bala = p->jugador->getDisparoJugador()->getDisparo(0);
        bala->setActivo(1);
        bala->setX(float(260 - bala->getAncho() / 2));
        bala->setY(float(200 - bala->getAlto() / 2));
        ASSERT_TRUE(e->colision(bala));
        p->final = c.enFinal ? 1 : 0;
        salidaDe([&] { p->comprobarColisiones(); });
        p->final = 0;
        EXPECT_EQ(e->impactosParaMorir, c.impactosDespues);
        EXPECT_EQ(bala->getActivo(), c.gastada ? 0 : 1);
        int chispas = 0;
        for (Elemento* s : p->chispas) chispas += s->getActivo();
        EXPECT_EQ(chispas, c.gastada ? 1 : 0);
    }
}

// Mines, gods and the pop-up figure kill the hero on contact, through the
// shield; the gods and the figure only in the boss part.
TEST_F(ColisionesMisionTest, SomeBodiesKillTheHeroThroughTheShield) {
    struct Caso {
        int nivel;
        Objetivo objetivo;
        bool enFinal;
        bool muere;
    };
    const Caso casos[] = {
        {1, {"minas", [](Pantalla* p) -> Elemento* { return p->minas[5]; }}, false, true},
        {3, {"jefesFase3[0]", [](Pantalla* p) -> Elemento* { return p->jefesFase3[0]; }}, false, false},
        {3, {"jefesFase3[0]", [](Pantalla* p) -> Elemento* { return p->jefesFase3[0]; }}, true, true},
        {3, {"bioPic", [](Pantalla* p) -> Elemento* { return p->bioPic; }}, false, false},
        {3, {"bioPic", [](Pantalla* p) -> Elemento* { return p->bioPic; }}, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("misión ") + std::to_string(c.nivel) + ": " + c.objetivo.nombre +
                     (c.enFinal ? " en el final" : " antes del final"));
        if (p == nullptr || p->juego->getNivel() != c.nivel) empezarMision(c.nivel);
        limpiar();
        Elemento* e = c.objetivo.miembro(p);
        ASSERT_NE(e, nullptr);
        poner(e);
        Jugador* j = p->jugador;
        j->setEstado(EstadoJugador::jugando);
        j->setFantasma(0);
        j->setX(float(260 - j->getAncho() / 2));
        j->setY(float(200 - j->getAlto() / 2));
        ASSERT_TRUE(e->colision(j));
        p->juego->setPoderSel(TipoPoder::escudo);
        p->juego->setPoderActivo(true);
        p->final = c.enFinal ? 1 : 0;
        salidaDe([&] { p->comprobarColisiones(); });
        p->final = 0;
        p->juego->setPoderActivo(false);
        EXPECT_EQ(j->getEstado() == EstadoJugador::muriendo, c.muere);
    }
}

// Killed by a mine's body in the mission steps, the hero is still no ghost
// when an enemy shot reaches him in the shot step: he falls once and drops
// what he carries once.
TEST_F(ColisionesMisionTest, AHeroKilledByAMineAndAShotInOneFrameDropsHisPickUpsOnce) {
    empezarMision(Nivel::nivel1);
    limpiar();
    for (Agregador* a : p->agregadores) a->setActivo(0);
    Jugador* j = p->jugador;
    j->setEstado(EstadoJugador::jugando);
    j->setFantasma(0);
    j->setX(float(260 - j->getAncho() / 2));
    j->setY(float(200 - j->getAlto() / 2));
    p->juego->setPoderes(1);
    p->juego->setTipoDisparo(2);
    Elemento* mina = p->minas[0];
    poner(mina);
    ASSERT_TRUE(mina->colision(j));
    p->disparosEnemigos->crearDisparo(TipoElemento::balaenemigo1, MovDisparo::direccion12, j->getCentroX(),
                                      j->getCentroY(), 0, 0);
    salidaDe([&] { p->comprobarColisiones(); });
    EXPECT_EQ(j->getEstado(), EstadoJugador::muriendo);
    int agregadores = 0;
    for (Agregador* a : p->agregadores) agregadores += a->getActivo();
    EXPECT_EQ(agregadores, 2);
}

}  // namespace
