// The level reset and the new-game values: which pools each level resets,
// the flags and counters it clears, the title slide and the hero's entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Agregador.h"
#include "Audio.h"
#include "AutoMarino.h"
#include "Barra.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "ElCano.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Intercom.h"
#include "JefeFase1.h"
#include "JefeFase3.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "Marinos.h"
#include "Mina.h"
#include "Partida.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Tiempo.h"
#include "TorreBalneario.h"
#include "Yate.h"

using namespace partida;

namespace {

// Copies the N pointers of a pool into a vector, with N deduced from the array reference; empty
// slots are copied as null.
template <class T, int N>
std::vector<Elemento*> miembros(T* (&pool)[N]) {
    return std::vector<Elemento*>(pool, pool + N);
}

// A mission loader's pools, as the loaders will make them.
template <class T, int N>
void crear(T* (&pool)[N]) {
    for (T*& e : pool) e = new T(1);
}

// One row per pool: its name for messages, a way to list its members on a given screen, and the
// levels whose reset frees it.
struct Pool {
    const char* nombre;
    std::function<std::vector<Elemento*>(Pantalla*)> miembros;
    std::vector<int> niveles;  // the levels whose reset frees it
};

// Built once on first call and shared by every test; the pools listed with 0, 1, 2 and 3 are the
// ones every reset frees, including at level 0.
const std::vector<Pool>& pools() {
    static const std::vector<Pool> t = {
        {"marinosA", [](Pantalla* p) { return miembros(p->marinosA); }, {1, 2}},
        {"marinosB", [](Pantalla* p) { return miembros(p->marinosB); }, {2}},
        {"autoMarinos", [](Pantalla* p) { return miembros(p->autoMarinos); }, {1, 2}},
        {"construccionesA", [](Pantalla* p) { return miembros(p->construccionesA); }, {1}},
        {"minas", [](Pantalla* p) { return miembros(p->minas); }, {1}},
        {"yates", [](Pantalla* p) { return miembros(p->yates); }, {1, 2}},
        {"torres", [](Pantalla* p) { return std::vector<Elemento*>{p->torreBalnearioA, p->torreBalnearioB}; }, {1}},
        {"cochesPolicia", [](Pantalla* p) { return miembros(p->cochesPolicia); }, {2, 3}},
        {"tanques", [](Pantalla* p) { return miembros(p->tanques); }, {2, 3}},
        {"cochesSimples", [](Pantalla* p) { return miembros(p->cochesSimples); }, {2, 3}},
        {"taxis", [](Pantalla* p) { return miembros(p->taxis); }, {2, 3}},
        {"construccionesB", [](Pantalla* p) { return miembros(p->construccionesB); }, {2, 3}},
        {"construccionesC", [](Pantalla* p) { return miembros(p->construccionesC); }, {2, 3}},
        {"construccionesD", [](Pantalla* p) { return miembros(p->construccionesD); }, {2, 3}},
        {"construccionesE", [](Pantalla* p) { return miembros(p->construccionesE); }, {2, 3}},
        {"carrozas", [](Pantalla* p) { return miembros(p->carrozas); }, {3}},
        {"jefesFase3", [](Pantalla* p) { return miembros(p->jefesFase3); }, {3}},
        {"conchas", [](Pantalla* p) { return miembros(p->conchas); }, {2}},
        {"elCano", [](Pantalla* p) { return std::vector<Elemento*>{p->elCano}; }, {2}},
        {"generalNivel1A", [](Pantalla* p) { return miembros(p->generalNivel1A); }, {0, 1, 2, 3}},
        {"generalNivel1B", [](Pantalla* p) { return miembros(p->generalNivel1B); }, {0, 1, 2, 3}},
        {"generalNivel1C", [](Pantalla* p) { return miembros(p->generalNivel1C); }, {0, 1, 2, 3}},
        {"helicopteros", [](Pantalla* p) { return miembros(p->helicopteros); }, {0, 1, 2, 3}},
        {"generalNivel2A", [](Pantalla* p) { return miembros(p->generalNivel2A); }, {0, 1, 2, 3}},
        {"generalNivel2B", [](Pantalla* p) { return miembros(p->generalNivel2B); }, {0, 1, 2, 3}},
        {"generalNivel2C", [](Pantalla* p) { return miembros(p->generalNivel2C); }, {0, 1, 2, 3}},
        {"generalNivel3A", [](Pantalla* p) { return miembros(p->generalNivel3A); }, {0, 1, 2, 3}},
        {"generalNivel3B", [](Pantalla* p) { return miembros(p->generalNivel3B); }, {0, 1, 2, 3}},
        {"generalNivel3C", [](Pantalla* p) { return miembros(p->generalNivel3C); }, {0, 1, 2, 3}},
        {"agregadores", [](Pantalla* p) { return miembros(p->agregadores); }, {0, 1, 2, 3}},
    };
    return t;
}

// The fixture fills every pool itself, so the reset tests do not depend on what a mission's loader
// creates.
class ReinicioTest : public PartidaTest {
protected:
    // Every pool of every mission made and every member active.
    void todoActivo() {
        p->unLoadSpriteNivel(p->juego->getNivel());  // these stand in for what its loader made
        crear(p->marinosA);
        crear(p->marinosB);
        crear(p->autoMarinos);
        crear(p->construccionesA);
        crear(p->minas);
        crear(p->cochesPolicia);
        crear(p->tanques);
        crear(p->yates);
        crear(p->taxis);
        crear(p->construccionesB);
        crear(p->construccionesC);
        crear(p->construccionesD);
        crear(p->construccionesE);
        crear(p->cochesSimples);
        crear(p->carrozas);
        crear(p->conchas);
        crear(p->jefesFase3);
        // The single-member slots are made here as well, so the torres and elCano rows have
        // something to check.
        p->torreBalnearioA = new TorreBalneario(8);
        p->torreBalnearioB = new TorreBalneario(8);
        p->jefeFase1 = new JefeFase1(p->screen);
        p->elCano = new ElCano();
        // Every member of the table is set active, so any member the reset leaves at 0 was freed
        // by the reset itself.
        for (const Pool& pool : pools())
            for (Elemento* e : pool.miembros(p)) e->setActivo(1);
        // 5 is a marker: only the level 1 reset replaces it, with 220.
        p->jefeFase1->impactosParaMorir = 5;
    }
};

// Runs the same test once per level, 0 to 3.
class PoolsDelNivel : public ReinicioTest, public ::testing::WithParamInterface<int> {};

// After the reset, each pool must be free exactly when its row lists the level, and active
// otherwise.
TEST_P(PoolsDelNivel, TheResetFreesThePoolsOfItsLevelOnly) {
    const int nivel = GetParam();
    empezarMision(nivel);
    todoActivo();
    p->iniciarPantalla();
    for (const Pool& pool : pools()) {
        // For level 2, for example, marinosB lists 2 and must be freed, while carrozas lists only
        // 3 and must still be active.
        const bool libre =
            std::find(pool.niveles.begin(), pool.niveles.end(), nivel) != pool.niveles.end();
        for (Elemento* e : pool.miembros(p)) EXPECT_EQ(e->getActivo(), libre ? 0 : 1) << pool.nombre;
    }
    EXPECT_EQ(p->jefeFase1->impactosParaMorir, nivel == 1 ? 220 : 5) << "the first boss, ready to fight";
}

// Names the instances Nivel0 to Nivel3.
INSTANTIATE_TEST_SUITE_P(Niveles, PoolsDelNivel, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "Nivel" + std::to_string(i.param); });

// Only pasarPortada runs and no mission is started, so the pools stay empty; the reset must leave
// a null slot as it found it for every level.
TEST_F(ReinicioTest, AResetWithoutTheMissionsPoolsTouchesNone) {
    pasarPortada();
    for (int nivel : {1, 2, 3}) {
        p->juego->setNivel(nivel);
        p->iniciarPantalla();  // no loader has made them: nothing to reset
        EXPECT_EQ(p->marinosA[0], nullptr);
    }
}

TEST_F(ReinicioTest, TheResetClearsTheBossPartTheCountersAndTheWeather) {
    empezarMision(1);
    // Any nonzero value works, since the reset must bring each of these back to its starting
    // value.
    p->setFinal(4780);
    p->setSalirFase(4900);
    p->combateFinal = p->vsEnCurso = true;
    p->setVolverAOpciones(true);
    p->seleccionDibujada = 1;
    p->pausaDisparoEnemigo = 12;
    p->balonesActivos = true;
    p->ciclosTitulo = 3;
    p->juego->setCiclos(999);
    p->juego->setMapaParado(true);
    p->juego->setPoderActivo(true);
    p->juego->setTipoDisparo(2);
    p->juego->setTiempoPoder(50);
    p->mapa->iniciar(5);
    p->tiempo->playNiebla();
    p->tiempo->playNubes();
    p->tiempo->playCarnaval();
    p->intercom->setIntercomAbierto(1);
    // Twelve frames are added first, so that frame 7 exists and can be selected.
    for (int i = 0; i < 12; i++) p->barra->retratos[0]->addFrame(Frame());
    p->barra->retratos[0]->selFrame(7);

    p->iniciarPantalla();

    EXPECT_EQ(p->getFinal(), 0);
    EXPECT_EQ(p->getSalirFase(), 0);
    EXPECT_FALSE(p->combateFinal);
    EXPECT_FALSE(p->vsEnCurso);
    EXPECT_FALSE(p->getVolverAOpciones());
    EXPECT_EQ(p->juego->getEnFinal(), 0);
    EXPECT_EQ(p->seleccionDibujada, -1);
    EXPECT_EQ(p->pausaDisparoEnemigo, 0);
    EXPECT_FALSE(p->balonesActivos);
    EXPECT_EQ(p->juego->getCiclos(), 0);
    EXPECT_EQ(p->juego->getMapaParado(), 0);
    // Row 2431 at speed 2 is where the reset puts the map of mission 1.
    EXPECT_EQ(p->mapa->fila, 2431);
    EXPECT_EQ(p->mapa->velocidad, 2);
    EXPECT_EQ(p->tiempo->velocidadNiebla, 0);
    EXPECT_EQ(p->tiempo->velocidadNubes, 0);
    EXPECT_EQ(p->tiempo->carnavalActivo, 0);
    EXPECT_FALSE(p->intercom->getIntercomAbierto());
    EXPECT_EQ(p->barra->retratos[0]->getActualFrame(), 0) << "the gates closed";
    EXPECT_EQ(p->juego->getConversacionParaAbrirEnFase(), 1);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaNinguna) << "the checkpoint is kept";

    // The hero enters from below, a ghost, for 110 cycles, with the
    // running power and the shot upgrade gone, and the HUD redrawn.
    EXPECT_EQ(p->jugador->getEstado(), EstadoJugador::entrando);
    EXPECT_EQ(p->jugador->getFantasma(), 1);
    // The hero's entry ends 110 cycles after the reset.
    EXPECT_EQ(p->cicloFinEntrada, 110);
    EXPECT_EQ(p->juego->getPoderActivo(), 0);
    EXPECT_EQ(p->juego->getTipoDisparo(), 0);
    EXPECT_EQ(p->juego->getTiempoPoder(), 0);
    EXPECT_EQ(p->juego->getHacerClip(), 0);

    // The title slides in from both sides to the middle of the play area.
    EXPECT_EQ(p->ciclosTitulo, 100);
    // The name starts at x 770 and the number starts a further 250 px beyond its own width off the
    // left edge; both then move to posicionX 260.
    EXPECT_EQ(p->tituloNombreFase->getX(), 770);
    EXPECT_EQ(p->tituloNumeroFase->getX(), -p->tituloNumeroFase->getAncho() - 250);
    for (Elemento* t : {p->tituloNombreFase, p->tituloNumeroFase}) {
        EXPECT_EQ(t->tipoCoordenadas, TipoCoordenadas::porPosicion);
        EXPECT_EQ(t->posicionX, 260);
    }
}

// With the midway checkpoint kept, forty seeds each go through a reset, and not one may place the
// random conversation at cycle 1000.
TEST_F(ReinicioTest, TheKeptCheckpointDrawsTheRandomConversationAfterTheFirstSlot) {
    empezarMision(1);
    p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaMitad);
    for (unsigned semilla = 1; semilla <= 40; semilla++) {
        std::srand(semilla);
        p->iniciarPantalla();
        EXPECT_NE(p->juego->getCicloConversarionAleatoria(), 1000) << semilla;
    }
}

// The new game clears points, lives, powers and the continue count, but keeps the level and the
// checkpoint.
TEST_F(ReinicioTest, ANewGameResetsPointsLivesAndPowersOnly) {
    empezarMision(2);
    p->juego->removeContinue();
    p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaMitad);
    p->juego->setPuntos(990);
    p->juego->setVidas(7);
    p->juego->setPoderes(0);
    p->juego->setBarraPoder(3);
    p->juego->setPoderSel(TipoPoder::amarillo);
    p->iniciarJuego();
    EXPECT_EQ(p->juego->getPuntos(), 0);
    EXPECT_EQ(p->juego->getVidas(), 2);
    EXPECT_EQ(p->juego->getPoderes(), 2);
    EXPECT_EQ(p->juego->getBarraPoder(), 0);
    EXPECT_EQ(p->juego->getPoderSel(), TipoPoder::escudo);
    EXPECT_EQ(p->juego->getNivel(), 2);
    EXPECT_EQ(p->juego->getContinue(), 0);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaMitad);
}

// Chunk 8 starts the frame count at 2080 and chunk 7 at 1820, 260 frames per chunk, while the map
// row moves by 169, from 1248 to 1079.
TEST_F(ReinicioTest, StartingAtAChunkSetsTheFrameCountWhereTheMapReachesIt) {
    empezarMision(1);
    p->empezarFaseEnTrozo(8);
    EXPECT_EQ(p->juego->getCiclos(), 2080);
    EXPECT_EQ(p->mapa->fila, 1079);
    p->empezarFaseEnTrozo(7);
    EXPECT_EQ(p->juego->getCiclos(), 1820);
    EXPECT_EQ(p->mapa->fila, 1248);
}

// For each level, the direct call, the mission call and the boss call must each replace the
// options music, except where the row gives -1.
TEST_F(ReinicioTest, TheMusicOfEachLevelAndOfEachBoss) {
    empezarMision(1);
    struct Caso {
        int nivel, mision, jefe;  // chunks; -1 starts nothing
    };
    // Levels -1 and 4 start nothing; level 0 plays the first mission's music but has no boss tune,
    // and the bosses of levels 1 to 3 take final1, final1 + 1 and final1 + 2.
    const Caso casos[] = {{-1, -1, -1}, {0, chunk::fase1, -1}, {1, chunk::fase1, chunk::final1},
                          {2, chunk::fase2, chunk::final1 + 1}, {3, chunk::fase3, chunk::final1 + 2},
                          {4, -1, -1}};
    for (const Caso& c : casos) {
        // The options music goes on before each call, so the channel shows whether the call
        // replaced it.
        p->audio->empezarMusica(Musica::opciones);
        p->empezarMusica(c.nivel);
        EXPECT_EQ(chunkEnCanal(Audio::canalMusica), c.mision >= 0 ? c.mision : chunk::opciones) << c.nivel;
        p->juego->setNivel(c.nivel);
        p->audio->empezarMusica(Musica::opciones);
        p->empezarMusicaFase();
        EXPECT_EQ(chunkEnCanal(Audio::canalMusica), c.mision >= 0 ? c.mision : chunk::opciones) << c.nivel;
        p->audio->empezarMusica(Musica::opciones);
        p->empezarMusicaFinal();
        EXPECT_EQ(chunkEnCanal(Audio::canalMusica), c.jefe >= 0 ? c.jefe : chunk::opciones) << c.nivel;
    }
}

}  // namespace
