// The play-field rules over each mission's own pools, loaded from the data
// pack: which pools the ground and air passes recycle, which pools fire and
// from where, how many hits the bomb takes off each, and the mines' whistle.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "AutoMarino.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "DisparosEnemigos.h"
#include "ElCano.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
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

using Miembro = Elemento* (*)(Pantalla*);
// Wraps an expression on p in a captureless lambda, which converts to the Miembro function
// pointer, so a table row can name a pool member before any mission is loaded; the expression is
// only read when the loop calls it with the Pantalla of the mission just set up.
#define MIEMBRO(expr) [](Pantalla* p) -> Elemento* { return expr; }

// Each case calls mision first, so cases of the same test share one loaded mission while still
// starting from the same rest state.
class ReglasMisionTest : public MisionRealTest {
protected:
    // Mission `nivel` loaded (once), every pool back to rest, no shots, fire
    // not paused, the hero out of the way.
    void mision(int nivel) {
        // A mission is loaded again only when the level changes, so the tables are grouped by
        // level to keep reloads to one per run of equal levels.
        if (!p || p->juego->getNivel() != nivel) empezarMision(nivel);
        salidaDe([&] { p->iniciarPantalla(); });
        // Clears every enemy bullet so that disparosVivos afterwards counts only what the case
        // itself produced.
        p->disparosEnemigos->iniciar();
        p->pausaDisparoEnemigo = 0;
        p->jugador->setX(0);
        p->jugador->setY(470);
        p->jugador->setFantasma(1);
    }
    // Puts the member in play, solid, at (x, y); the static_cast does no check, so it may only be
    // given members that really are Enemigo objects.
    static Enemigo* activo(Elemento* e, float x, float y) {
        e->setActivo(1);
        e->setFantasma(0);
        e->setX(x);
        e->setY(y);
        return static_cast<Enemigo*>(e);
    }
    // Counts active bullets in the three enemy pools, 40 slots each, skipping slots that were
    // never filled.
    int disparosVivos() {
        int n = 0;
        DisparosEnemigos* de = p->disparosEnemigos;
        for (auto* pool : {de->balasEnemigo1, de->balasEnemigo2, de->balasEnemigo3})
            for (int i = 0; i < 40; i++) n += pool[i] && pool[i]->getActivo() ? 1 : 0;
        return n;
    }
};

// Each case places one member 2000 px down and runs both passes once: a pool the mission handles
// is recycled to inactive, while a pool of another mission must keep both its active flag and its
// y, proving the passes never touched it.
TEST_F(ReglasMisionTest, TheGroundAndAirPassesRecycleOnlyThePoolsOfTheMission) {
    struct Caso {
        int nivel;
        const char* que;
        Miembro miembro;
        bool reciclado;  // else left as it was, not even moved
    };
    const Caso casos[] = {
        {1, "marinosA", MIEMBRO(p->marinosA[1]), true},
        {1, "autoMarinos", MIEMBRO(p->autoMarinos[3]), true},
        {1, "construccionesA", MIEMBRO(p->construccionesA[0]), true},
        {1, "minas", MIEMBRO(p->minas[7]), true},
        {1, "marinosB, de la misión 2", MIEMBRO(p->marinosB[0]), false},
        {1, "yates, de la misión 2", MIEMBRO(p->yates[0]), false},
        {1, "helicopteros", MIEMBRO(p->helicopteros[14]), true},
        {1, "generalNivel3C", MIEMBRO(p->generalNivel3C[1]), true},
        {2, "marinosB", MIEMBRO(p->marinosB[3]), true},
        {2, "autoMarinos", MIEMBRO(p->autoMarinos[0]), true},
        {2, "yates", MIEMBRO(p->yates[1]), true},
        {2, "cochesPolicia", MIEMBRO(p->cochesPolicia[0]), true},
        {2, "conchas", MIEMBRO(p->conchas[2]), true},
        {2, "tanques", MIEMBRO(p->tanques[0]), true},
        {2, "taxis", MIEMBRO(p->taxis[0]), true},
        {2, "cochesSimples", MIEMBRO(p->cochesSimples[5]), true},
        {2, "construccionesE", MIEMBRO(p->construccionesE[3]), true},
        {2, "generalNivel1B", MIEMBRO(p->generalNivel1B[0]), true},
        {3, "cochesPolicia", MIEMBRO(p->cochesPolicia[3]), true},
        {3, "tanques", MIEMBRO(p->tanques[1]), true},
        {3, "taxis", MIEMBRO(p->taxis[0]), true},
        {3, "cochesSimples", MIEMBRO(p->cochesSimples[0]), true},
        {3, "carrozas", MIEMBRO(p->carrozas[2]), true},
        {3, "construccionesB", MIEMBRO(p->construccionesB[0]), true},
        {3, "construccionesD", MIEMBRO(p->construccionesD[1]), true},
        {3, "generalNivel2C", MIEMBRO(p->generalNivel2C[3]), true},
    };
    // The case's label goes into every failure message, so a failing row can be found by its
    // mission and pool.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("misión ") + std::to_string(c.nivel) + ": " + c.que);
        mision(c.nivel);
        Elemento* e = c.miembro(p);
        ASSERT_NE(e, nullptr);
        activo(e, 200, 2000);  // far below the play area
        salidaDe([&] {
            p->moverEnemigoTierra();
            p->moverEnemigoAire();
        });
        // Only the active flag is checked for recycled members, since their position after
        // recycling is not fixed here.
        EXPECT_EQ(e->getActivo(), c.reciclado ? 0 : 1);
        if (!c.reciclado) {
            // An unchanged y shows the member was not even moved, not merely left active.
            EXPECT_EQ(e->getY(), 2000);
        }
    }
}

// The ship is reset once its y plus 3 passes 480: from 400 it reaches 403 and stays active, from
// 479 it reaches 482 and is reset.
TEST_F(ReglasMisionTest, TheShipOfMissionTwoIsResetOncePastTheBottom) {
    mision(2);
    ElCano* barco = p->elCano;
    ASSERT_NE(barco, nullptr);
    for (float y : {400.0f, 479.0f}) {
        // iniciar before each y, so the second pass starts from rest and not from whatever the
        // first pass left behind.
        barco->iniciar();
        barco->setActivo(1);
        barco->setY(y);
        salidaDe([&] { p->moverEnemigoTierra(); });
        EXPECT_EQ(barco->getActivo(), y + 3 > 480 ? 0 : 1) << y;
    }
}

// Each case activates one member at (200, 150) with a single shot queued and runs
// crearDisparoEnemigo once; exactly one live bullet means the pool fires in that mission, none
// means it does not. The rows also show that ghost carrozas stay silent and that torreBalnearioA
// fires only once the boss part has begun.
TEST_F(ReglasMisionTest, OnlyTheFiringPoolsOfTheMissionFire) {
    struct Caso {
        int nivel;
        const char* que;
        Miembro miembro;
        bool fantasma;
        bool dispara;
        bool enFinal = false;  // the boss part has begun
    };
    const Caso casos[] = {
        {1, "torreBalnearioA", MIEMBRO(p->torreBalnearioA), false, false},
        {1, "torreBalnearioA", MIEMBRO(p->torreBalnearioA), false, true, true},
        {1, "torreBalnearioB", MIEMBRO(p->torreBalnearioB), false, true, true},
        {1, "marinosA", MIEMBRO(p->marinosA[2]), false, true},
        {1, "autoMarinos", MIEMBRO(p->autoMarinos[0]), false, true},
        {1, "construccionesA", MIEMBRO(p->construccionesA[3]), false, true},
        {1, "minas", MIEMBRO(p->minas[0]), false, false},
        {1, "marinosB, de la misión 2", MIEMBRO(p->marinosB[0]), false, false},
        {1, "generalNivel1A", MIEMBRO(p->generalNivel1A[0]), false, false},
        {1, "helicopteros", MIEMBRO(p->helicopteros[0]), false, false},
        {1, "generalNivel2B", MIEMBRO(p->generalNivel2B[3]), false, true},
        {1, "generalNivel3A", MIEMBRO(p->generalNivel3A[1]), false, true},
        {2, "marinosB", MIEMBRO(p->marinosB[1]), false, true},
        {2, "autoMarinos", MIEMBRO(p->autoMarinos[2]), false, true},
        {2, "conchas", MIEMBRO(p->conchas[0]), false, true},
        {2, "cochesPolicia", MIEMBRO(p->cochesPolicia[0]), false, false},
        {2, "taxis", MIEMBRO(p->taxis[0]), false, false},
        {2, "cochesSimples", MIEMBRO(p->cochesSimples[0]), false, false},
        {2, "construccionesB", MIEMBRO(p->construccionesB[0]), false, false},
        {3, "carrozas", MIEMBRO(p->carrozas[1]), false, true},
        {3, "carrozas, un restos", MIEMBRO(p->carrozas[1]), true, false},
        {3, "cochesPolicia", MIEMBRO(p->cochesPolicia[2]), false, false},
        {3, "taxis", MIEMBRO(p->taxis[3]), false, false},
        {3, "cochesSimples", MIEMBRO(p->cochesSimples[4]), false, false},
        {3, "construccionesC", MIEMBRO(p->construccionesC[0]), false, false},
        {3, "generalNivel3C", MIEMBRO(p->generalNivel3C[0]), false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("misión ") + std::to_string(c.nivel) + ": " + c.que +
                     (c.enFinal ? " en el final" : ""));
        mision(c.nivel);
        Enemigo* e = activo(c.miembro(p), 200, 150);
        // Set after activo, which always makes the member solid, so the ghost rows really are
        // tested as ghosts.
        e->setFantasma(c.fantasma ? 1 : 0);
        e->addDisparo(0, TipoElemento::balaenemigo1, MovDisparo::direccion12, 1, 0);
        // final is set only around the call and put back to 0, so it does not carry over into the
        // next case.
        p->final = c.enFinal ? 1 : 0;
        salidaDe([&] { p->crearDisparoEnemigo(); });
        p->final = 0;
        EXPECT_EQ(disparosVivos(), c.dispara ? 1 : 0);
    }
}

// Each turret is centred on (100.5, 200.7) and its one turret shot must come out at the muzzle in
// the table. With the tank's 55 px gun, direction 4 gives (45, 200), 55 left of the centre;
// direction 1 gives (138, 162), 38 right and 38 up. The yacht's 10 px gun at direction 1 gives 7
// px each way, (107, 193).
TEST_F(ReglasMisionTest, TurretsFireFromTheEndOfTheirGun) {
    struct Caso {
        int nivel;
        const char* que;
        Miembro miembro;
        int direccion;
        int x, y;  // the muzzle
    };
    // Centre (100.5, 200.7): a tank's gun is 55 px long, a yacht's 10.
    const Caso casos[] = {
        {2, "tanque", MIEMBRO(p->tanques[0]), 1, 138, 162},
        {2, "yate", MIEMBRO(p->yates[1]), 1, 107, 193},
        {2, "tanque", MIEMBRO(p->tanques[1]), 6, 100, 255},
        {3, "tanque", MIEMBRO(p->tanques[0]), 3, 62, 162},
        {3, "tanque", MIEMBRO(p->tanques[1]), 4, 45, 200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("misión ") + std::to_string(c.nivel) + ": " + c.que + " hacia " +
                     std::to_string(c.direccion));
        mision(c.nivel);
        Elemento* m = c.miembro(p);
        EnemigoConTorreta* t = static_cast<EnemigoConTorreta*>(activo(m, 0, 0));
        // Half the width is taken in integer division before the float, so the centre falls
        // exactly on 100.5 and the fraction checks how the muzzle is truncated.
        t->setX(100.5f - float(t->getAncho() / 2));
        t->setY(200.7f - float(t->getAlto() / 2));
        t->posTorreta = c.direccion;
        t->addDisparo(0, TipoElemento::balaenemigo1, MovDisparo::direccionTorreta, 1, 0);
        salidaDe([&] { p->crearDisparoEnemigo(); });
        // The ASSERT stops the case unless exactly one bullet exists, so the loop below checks
        // that one bullet only.
        ASSERT_EQ(disparosVivos(), 1);
        for (Elemento* b : p->disparosEnemigos->balasEnemigo1)
            if (b && b->getActivo()) {
                // The bullet's centre x and its top y are compared with the muzzle.
                EXPECT_EQ(int(b->getX()) + b->getAncho() / 2, c.x);
                EXPECT_EQ(int(b->getY()), c.y);
            }
    }
}

// Every member starts with 50 hits and the bomb takes the table's count off it: carrozas in
// mission 3 go from 50 to 44, and a 0 row means the bomb of that mission leaves the pool alone.
TEST_F(ReglasMisionTest, TheBombTakesEachMissionsCountOffEveryActiveMember) {
    struct Caso {
        int nivel;
        const char* que;
        Miembro miembro;
        int golpes;  // hits taken off 50
    };
    const Caso casos[] = {
        {1, "marinosA", MIEMBRO(p->marinosA[0]), 3},
        {1, "autoMarinos", MIEMBRO(p->autoMarinos[1]), 1},
        {1, "construccionesA", MIEMBRO(p->construccionesA[2]), 1},
        {1, "minas", MIEMBRO(p->minas[0]), 0},
        {1, "marinosB, de la misión 2", MIEMBRO(p->marinosB[0]), 0},
        {1, "yates, de la misión 2", MIEMBRO(p->yates[0]), 0},
        {1, "generalNivel1C", MIEMBRO(p->generalNivel1C[14]), 1},
        {1, "helicopteros", MIEMBRO(p->helicopteros[2]), 1},
        {1, "generalNivel2A", MIEMBRO(p->generalNivel2A[3]), 3},
        {1, "generalNivel3B", MIEMBRO(p->generalNivel3B[1]), 5},
        {2, "cochesSimples", MIEMBRO(p->cochesSimples[5]), 1},
        {2, "taxis", MIEMBRO(p->taxis[1]), 3},
        {2, "tanques", MIEMBRO(p->tanques[1]), 4},
        {2, "marinosA", MIEMBRO(p->marinosA[3]), 3},
        {2, "marinosB", MIEMBRO(p->marinosB[2]), 3},
        {2, "yates", MIEMBRO(p->yates[0]), 3},
        {2, "conchas", MIEMBRO(p->conchas[3]), 3},
        {2, "autoMarinos", MIEMBRO(p->autoMarinos[0]), 0},
        {2, "cochesPolicia", MIEMBRO(p->cochesPolicia[0]), 0},
        {2, "construccionesB", MIEMBRO(p->construccionesB[0]), 0},
        {3, "cochesSimples", MIEMBRO(p->cochesSimples[2]), 1},
        {3, "taxis", MIEMBRO(p->taxis[3]), 3},
        {3, "tanques", MIEMBRO(p->tanques[0]), 4},
        {3, "carrozas", MIEMBRO(p->carrozas[3]), 6},
        {3, "cochesPolicia", MIEMBRO(p->cochesPolicia[1]), 0},
        {3, "construccionesE", MIEMBRO(p->construccionesE[2]), 0},
        {3, "generalNivel2C", MIEMBRO(p->generalNivel2C[0]), 3},
        {3, "generalNivel3C", MIEMBRO(p->generalNivel3C[0]), 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("misión ") + std::to_string(c.nivel) + ": " + c.que);
        mision(c.nivel);
        Elemento* e = activo(c.miembro(p), 200, 200);
        e->setFantasma(1);  // ghosts are hit too
        // 50 is above every count in the table, so no case kills its member and the remaining hits
        // show exactly what the bomb took.
        e->setImpactosParaMorir(50);
        // The bomb is chosen as the selected power, since usarPoder uses whatever power is
        // selected.
        p->juego->setPoderSel(TipoPoder::bomba);
        salidaDe([&] { p->usarPoder(); });
        EXPECT_EQ(e->impactosParaMorir, 50 - c.golpes);
    }
}

// Each lookup that finds a free mine, here slot 0, must start a sound, and a second lookup must do
// so again. Once every mine is active the lookup returns -1 and stays silent.
TEST_F(ReglasMisionTest, EveryLookupOfAFreeMineWhistles) {
    mision(1);
    SDL_PauseAudio(1);  // a whistle stays on its channel for the test to see
    auto suenan = [] {
        int n = 0;
        // Counts the channels playing among the first 16.
        for (int c = 0; c < 16; c++) n += Mix_Playing(c) ? 1 : 0;
        return n;
    };
    for (int vez = 0; vez < 2; vez++) {
        // Every channel is stopped before each lookup, so any sound found afterwards came from
        // that lookup.
        Mix_HaltChannel(-1);
        EXPECT_EQ(p->elementoLibre(TipoElemento::mina), 0);
        EXPECT_GT(suenan(), 0) << vez;
    }
    // With all mines active there is no free slot left.
    for (Mina* m : p->minas) m->setActivo(1);
    Mix_HaltChannel(-1);
    EXPECT_EQ(p->elementoLibre(TipoElemento::mina), -1);
    EXPECT_EQ(suenan(), 0);
}

}  // namespace
