// The mission script engine on small tables over the loaded pools: a label
// runs once, in table order; a full pool skips its row alone; formations,
// placements, models, mines and pick-ups; conversations, the checkpoint and
// the boss start; the random conversation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Agregador.h"
#include "CocheSimple.h"
#include "DisparosEnemigos.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "GuionNivel1.h"
#include "Intercom.h"
#include "InterpreteGuion.h"
#include "Juego.h"
#include "Mina.h"
#include "MisionReal.h"

using namespace misionReal;
using namespace guion;

namespace {

namespace T = TipoElemento;
namespace M = TipoMovimiento;

// Fixture over the mission base: each test loads a mission with empezarMision, then feeds small
// script tables to the interpreter and counts the active members of the pools it fills.
class GuionTest : public MisionRealTest {
protected:
    // Wraps the rows as a level-1 script that points into the vector's own storage. The vector
    // must outlive the call, which holds because the interpreter runs synchronously inside
    // salidaDe.
    void correr(const std::vector<FilaGuion>& filas, int ciclo) {
        const Guion g = {Nivel::nivel1, filas.data(), int(filas.size())};
        salidaDe([&] { InterpreteGuion::ejecutar(*p, g, ciclo); });
    }
    // Counts the members whose getActivo is non-zero. N is deduced from the pool array itself, so
    // one template serves every fixed pool. Every slot must hold a member, since each one is
    // dereferenced.
    template <class C, int N>
    int activos(C* (&pool)[N]) {
        int n = 0;
        for (C* e : pool) n += e->getActivo() ? 1 : 0;
        return n;
    }
};

// A seagull row at the given cycle: x fixed at 100, y from arriba(), a straight first step, and a
// row formation of `seguidores` gaviota1 followers spaced `pasoX` apart horizontally and 0
// vertically. With 0 followers the row places the leader alone.
FilaGuion gaviota(int ciclo, int seguidores = 0, int pasoX = 0) {
    FilaGuion f;
    f.ciclo = ciclo;
    f.codigo = T::gaviota1;
    f.x = fijo(100);
    f.y = arriba();
    f.pasos[0] = mov(M::recto, -1, 0, 6, -1);
    f.formacion = fila(seguidores, 10, T::gaviota1, pasoX, 0);
    return f;
}

// The table has labels 10, 20 and 30. Label 20 holds two gaviota1 rows and a mediana1 row, so one
// run at cycle 20 fills two slots of generalNivel1A and one of generalNivel2A.
TEST_F(GuionTest, ALabelRunsItsRowsInOrderOnlyAtItsCycle) {
    empezarMision(1);
    FilaGuion mediana = gaviota(20);
    mediana.codigo = T::mediana1;
    // Two shots: the first at cycle 40, the second 20 later. That is why the second entry's cycle
    // is checked as 60.
    mediana.pasos[1] = disparo(40, T::balaenemigo1, MovDisparo::abanico5, 2, 20);
    // Two rows of one pool in a label: the first in the table takes the
    // first free slot.
    FilaGuion segunda = gaviota(20);
    segunda.x = fijo(300);
    const std::vector<FilaGuion> filas = {gaviota(10), gaviota(20), mediana, segunda, gaviota(30)};
    // Cycle 15 matches no label in the table.
    correr(filas, 15);
    EXPECT_EQ(activos(p->generalNivel1A), 0) << "no label, nothing";
    correr(filas, 20);
    EXPECT_EQ(activos(p->generalNivel1A), 2);
    EXPECT_EQ(p->generalNivel1A[0]->getX(), 100) << "the rows ran in table order";
    EXPECT_EQ(p->generalNivel1A[1]->getX(), 300);
    EXPECT_EQ(activos(p->generalNivel2A), 1);
    GeneralNivel2* m = p->generalNivel2A[0];
    EXPECT_EQ(m->numDisparos, 2);
    EXPECT_EQ(m->disparos[1].ciclo, 60);
    EXPECT_GT(m->getNumMovimientos(), 0);
    EXPECT_EQ(m->getX(), 100);
    // arriba() measures the member it places: its top edge sits its own height above the screen.
    EXPECT_EQ(m->getY(), -m->getAlto());
    // Two spawns of one pool in one label take two slots.
    const std::vector<FilaGuion> dos = {gaviota(5), gaviota(5)};
    correr(dos, 5);
    // The two seagulls of label 20 stay active, and label 5 adds two more: 2 + 2 = 4.
    EXPECT_EQ(activos(p->generalNivel1A), 4);
}

// Every generalNivel1A slot is taken. The first row and its four followers find no slot and are
// skipped. The mediana2 row still lands in generalNivel2B, and the gaviota2 leader in
// generalNivel1B, though its followers come from the full pool.
TEST_F(GuionTest, AFullPoolSkipsItsRowAndFormationButNotTheNextRow) {
    empezarMision(1);
    for (GeneralNivel1* e : p->generalNivel1A) e->setActivo(1);
    FilaGuion mediana = gaviota(10);
    mediana.codigo = T::mediana2;
    FilaGuion guia = gaviota(10, 3, 80);
    guia.codigo = T::gaviota2;
    guia.formacion.codigo = T::gaviota1;  // followers from the full pool
    const std::vector<FilaGuion> filas = {gaviota(10, 4, 80), mediana, guia};
    correr(filas, 10);
    EXPECT_EQ(activos(p->generalNivel2B), 1);
    EXPECT_EQ(activos(p->generalNivel1B), 1) << "a leader without followers";
    // The 15 preset members stay active; a skipped row resets none of them.
    EXPECT_EQ(activos(p->generalNivel1A), 15);
}

TEST_F(GuionTest, FollowersTakeTheNearestFreeSlotsAtTheirOffsetsAndDelays) {
    empezarMision(1);
    // Three free members for four followers: the nearest three come.
    for (int i = 4; i < Pantalla::numGeneralNivel1; i++) p->generalNivel1A[i]->setActivo(1);
    correr({gaviota(10, 4, 80)}, 10);
    GeneralNivel1* guia = p->generalNivel1A[0];
    EXPECT_EQ(guia->getX(), 100);
    for (int i = 1; i <= 3; i++) {
        GeneralNivel1* s = p->generalNivel1A[i];
        EXPECT_EQ(s->getActivo(), 1) << i;
        // Follower i stands 80·i right of the leader: 180, 260 and 340.
        EXPECT_EQ(s->getX(), 100 + 80 * i);
        EXPECT_EQ(s->getY(), guia->getY());
        // Followers begin with a stopping step, which is the delay before they move off.
        EXPECT_EQ(s->getMovimiento_Tipo(0), M::parar);
        EXPECT_EQ(s->numDisparos, 0);
    }
    // The stop grows along the row: a follower further from the leader waits longer.
    EXPECT_LT(p->generalNivel1A[1]->getMovimiento_Ciclos(0), p->generalNivel1A[2]->getMovimiento_Ciclos(0));

    // The mission's two waves of eight at 1090, from an empty pool of 15:
    // the left one whole, the right one its leader and six followers.
    for (GeneralNivel1* e : p->generalNivel1A) e->iniciar();
    salidaDe([&] { InterpreteGuion::ejecutar(*p, guionNivel1, 1090); });
    // 8 for the left wave plus 1 leader and 6 followers for the right wave gives 15, the whole
    // pool.
    EXPECT_EQ(activos(p->generalNivel1A), 15);
    // The left wave fills slots 0 to 7, so the right-hand leader takes slot 8. Slot 14, the last
    // of its followers, shares its x.
    EXPECT_EQ(p->generalNivel1A[8]->getX(), 520) << "the right-hand leader";
    EXPECT_EQ(p->generalNivel1A[14]->getX(), 520);
}

TEST_F(GuionTest, PlacementsMeasureWhatIsPlaced) {
    empezarMision(1);
    FilaGuion zepelin;
    zepelin.ciclo = 1;
    zepelin.codigo = T::zepelin;
    zepelin.x = centradoMitadX();
    zepelin.y = arribaGrande();
    FilaGuion derecha = gaviota(1);
    derecha.codigo = T::gaviota2;
    derecha.x = derechaPorAlto();
    FilaGuion medida = gaviota(1);
    medida.codigo = T::mediana1;
    medida.x = medido(izquierda(), T::navegrande);  // the big ship in the same slot
    correr({zepelin, derecha, medida}, 1);
    GeneralNivel3* z = p->generalNivel3B[0];
    // centradoMitadX centres the zeppelin on x = 260 by its own width.
    EXPECT_EQ(z->getX(), 260 - z->getAncho() / 2);
    // arribaGrande puts it 30 further above the screen than arriba() would.
    EXPECT_EQ(z->getY(), -z->getAlto() - 30);
    GeneralNivel1* g = p->generalNivel1B[0];
    EXPECT_EQ(g->getX(), g->getAncho() + 480) << "kept: the width plus 480";
    // medido(izquierda(), navegrande) measures with the navegrande member in slot 0 of
    // generalNivel3A, not with the mediana's own width.
    EXPECT_EQ(p->generalNivel2A[0]->getX(), -p->generalNivel3A[0]->getAncho());
}

// Mission 3 loads the car pool. The row's model must pick the frame before arriba() measures the
// height, or the car would be placed by its first frame's height.
TEST_F(GuionTest, ACarModelIsChosenBeforeItIsPlaced) {
    empezarMision(3);
    FilaGuion autobus;
    autobus.ciclo = 1;
    autobus.codigo = T::cocheSimple;
    autobus.modelo = 3;
    autobus.x = centradoX(7, 3);
    autobus.y = arriba();
    autobus.pasos[0] = mov(M::recto, -1, 0, 8, -1);
    correr({autobus}, 1);
    CocheSimple* c = p->cochesSimples[0];
    // Model 3 shows as frame 6.
    EXPECT_EQ(c->getActualFrame(), 6);
    EXPECT_EQ(c->getY(), -c->getAlto());
    EXPECT_EQ(c->getAlto(), c->listaFrames[6].surface->h) << "the bus's own height";
    // The two frames differ in height, so the check above can tell which frame was measured.
    EXPECT_NE(c->listaFrames[6].surface->h, c->listaFrames[0].surface->h);
}

TEST_F(GuionTest, MinesDriftTheirWayAndPickUpsWaitAboveTheirColumn) {
    empezarMision(1);
    FilaGuion mina;
    mina.ciclo = 1;
    mina.codigo = T::mina;
    mina.x = enX(3, 1);
    mina.y = enY(3, 1);
    mina.direccion = 1;
    FilaGuion otra = mina;
    otra.direccion = 0;
    correr({mina, otra}, 1);
    // enX(3, 1) and enY(3, 1) give x 173 and y 160.
    EXPECT_EQ(p->minas[0]->getX(), 173);
    EXPECT_EQ(p->minas[0]->getY(), 160);
    // direccion 1 drifts the mine left (negative direccionX); direccion 0 drifts it right.
    EXPECT_LT(p->minas[0]->direccionX, 0);
    EXPECT_GT(p->minas[1]->direccionX, 0);

    FilaGuion agregador;
    agregador.ciclo = 1;
    // A pick-up row is an action rather than a pool code. Its valor picks the type, and the rows
    // left unset keep the default valor.
    agregador.accion = AccionGuion::agregador;
    std::vector<FilaGuion> cinco(5, agregador);
    cinco[1].valor = TipoAgregador::agVida;
    cinco[2].valor = TipoAgregador::agDisparo;
    std::vector<float> antes;
    // Records each pick-up's x so the test can show the script sets no position.
    for (Agregador* a : p->agregadores) antes.push_back(a->getX());
    correr(cinco, 1);
    EXPECT_EQ(activos(p->agregadores), 4) << "the fifth finds none free";
    EXPECT_EQ(p->agregadores[1]->getTipo(), TipoAgregador::agVida);
    // Each pick-up type starts its frames 9 apart, so the shot pick-up shows frame 9 times its
    // type.
    EXPECT_EQ(p->agregadores[2]->getActualFrame(), 9 * TipoAgregador::agDisparo);
    for (int i = 0; i < 4; i++) EXPECT_EQ(p->agregadores[i]->getX(), antes[size_t(i)]) << "no position set";
}

TEST_F(GuionTest, ConversationsTheCheckpointAndTheBossStart) {
    empezarMision(1);
    // The conversation gate starts at 1.
    ASSERT_EQ(p->juego->getConversacionParaAbrirEnFase(), 1);
    salidaDe([&] { InterpreteGuion::ejecutar(*p, guionNivel1, 1520); });
    // A row waiting on a later gate leaves the intercom shut at 1520.
    EXPECT_FALSE(p->intercom->getIntercomAbierto()) << "the second call waits for a gate that stays at 1";
    salidaDe([&] { InterpreteGuion::ejecutar(*p, guionNivel1, 150); });
    EXPECT_TRUE(p->intercom->getIntercomAbierto());
    // rfind with position 0 tests whether the entry name starts with "fase1_1_".
    EXPECT_EQ(p->intercom->getEntradaConversacion().rfind("fase1_1_", 0), 0u);
    p->juego->setHacerClip(1);
    // The label at 350 closes the call and clears the clip flag.
    salidaDe([&] { InterpreteGuion::ejecutar(*p, guionNivel1, 350); });
    EXPECT_FALSE(p->intercom->getIntercomAbierto());
    EXPECT_EQ(p->juego->getHacerClip(), 0) << "the HUD is drawn again";
    p->juego->setHacerClip(1);
    salidaDe([&] { InterpreteGuion::ejecutar(*p, guionNivel1, 1710); });
    EXPECT_EQ(p->juego->getHacerClip(), 0) << "with no call pending too";

    salidaDe([&] { InterpreteGuion::ejecutar(*p, guionNivel1, 2080); });
    // The label at 2080 marks the checkpoint zone.
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaMitad);
    // The counter is set to 4780 first, because the boss start records the current cycle as
    // p->getFinal().
    p->juego->setCiclos(4780);
    salidaDe([&] { InterpreteGuion::ejecutar(*p, guionNivel1, 4780); });
    EXPECT_EQ(p->getFinal(), 4780);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaFinal);
}

// After a continue at the checkpoint the counter jumps to 2080: the labels
// up to it never run again, the later ones do.
TEST_F(GuionTest, AJumpOfTheCounterSkipsTheLabelsItPasses) {
    empezarMision(1);
    // The counter jumps straight to 2080. jugarHasta then plays forward from there, and no label
    // is run for 2080 itself.
    p->juego->setCiclos(2080);
    jugarHasta(2100);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaNinguna) << "2080 itself did not run";
    EXPECT_EQ(activos(p->generalNivel1A), 4) << "the two pairs of 2100";
}

// The random conversation lives in crearElementoNivel1, outside the script table, and is driven
// only by the cycle counter and the drawn cycle.
TEST_F(GuionTest, TheRandomConversationOpensAtItsCycleAndClosesTwoHundredLater) {
    empezarMision(1);
    // A draw that falls at 1700: the mission's own close at 1710 hangs up.
    for (unsigned semilla = 1; p->juego->getCicloConversarionAleatoria() != 1700; semilla++) {
        std::srand(semilla);
        p->juego->setCicloConversarionAleatoria();
    }
    p->juego->setCiclos(1699);
    // One cycle early: no call yet.
    salidaDe([&] { p->crearElementoNivel1(); });
    EXPECT_FALSE(p->intercom->getIntercomAbierto());
    p->juego->setCiclos(1700);
    salidaDe([&] { p->crearElementoNivel1(); });
    EXPECT_TRUE(p->intercom->getIntercomAbierto());
    EXPECT_EQ(p->intercom->getEntradaConversacion().rfind("aleatoria", 0), 0u);
    // At 1710 the mission table's own close row hangs up the random call.
    p->juego->setCiclos(1710);
    salidaDe([&] { p->crearElementoNivel1(); });
    EXPECT_FALSE(p->intercom->getIntercomAbierto());

    // Any other draw stays pending its 200 cycles.
    while (p->juego->getCicloConversarionAleatoria() != 3000) p->juego->setCicloConversarionAleatoria();
    // 3000 and 3199 are the first and last cycles of the 200-cycle window, so the call is still
    // open at both.
    for (int c : {3000, 3199}) {
        p->juego->setCiclos(c);
        salidaDe([&] { p->crearElementoNivel1(); });
        EXPECT_TRUE(p->intercom->getIntercomAbierto()) << c;
    }
    p->juego->setHacerClip(1);
    // At 3000 + 200 the call closes and the clip flag is cleared.
    p->juego->setCiclos(3200);
    salidaDe([&] { p->crearElementoNivel1(); });
    EXPECT_FALSE(p->intercom->getIntercomAbierto());
    EXPECT_EQ(p->juego->getHacerClip(), 0);
}

}  // namespace
