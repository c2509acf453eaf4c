// The common load and the mission loaders over the real data pack: their
// loading screens, and every pool with its members, pictures, kind and
// hits, the pictures of a pool shared by all its members.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Agregador.h"
#include "AutoMarino.h"
#include "BarraDeCarga.h"
#include "BioPic.h"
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
#include "JefeFase3.h"
#include "Juego.h"
#include "Marinos.h"
#include "Mina.h"
#include "MisionReal.h"
#include "Tanque.h"
#include "Taxi.h"
#include "TorreBalneario.h"
#include "Yate.h"

using namespace misionReal;

namespace {

namespace T = TipoElemento;

// Copies the pointers of a fixed-size pool array into a vector of base pointers. N is deduced from
// the array reference, so the count comes from the member's own declaration: a pool declared with
// 15 slots gives a vector of 15. Each C* converts implicitly, so C must derive from Elemento.
template <class C, int N>
std::vector<Elemento*> miembros(C* (&pool)[N]) {
    return std::vector<Elemento*>(pool, pool + N);
}

// One row of expected facts about a pool, checked member by member in comprobar.
struct Pool {
    const char* nombre;
    // Reads the pool from whichever screen it is given, at check time, so the tables can be
    // written before any screen exists.
    std::function<std::vector<Elemento*>(Pantalla&)> miembros;
    // Compared with the vector's size before any member is read, so a wrong count stops that
    // pool's check instead of indexing past the end.
    size_t cuantos;
    int fotos;   // pictures, also the capacity
    int tipo;    // -1 not given
    int golpes;  // -1 the class's own
};

// Expands to two initializers: the member's name as text, then a capture-less lambda returning
// miembros(p.m). A row such as {POOL(tanques), 2, 24, ...} therefore fills nombre and miembros,
// then cuantos, fotos, tipo and golpes in that order. The member must be a fixed-size array so
// that N can be deduced.
#define POOL(m) #m, [](Pantalla& p) { return miembros(p.m); }

// Every member exists, holds the pool's pictures (the same ones as member
// 0), shows frame 0, is inactive and carries the pool's kind and hits.
void comprobar(Pantalla& p, const Pool& pool) {
    // All pools go through this one function, so each failure is labelled with the pool being
    // checked.
    SCOPED_TRACE(pool.nombre);
    const std::vector<Elemento*> m = pool.miembros(p);
    // ASSERT returns from comprobar, so no later line reads m[0] or a member of a pool of the
    // wrong size.
    ASSERT_EQ(m.size(), pool.cuantos);
    for (Elemento* e : m) {
        // A null member ends the check of the whole pool; the members after it are not looked at.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->frames, pool.fotos);
        EXPECT_EQ(e->framesCargados, pool.fotos);
        EXPECT_EQ(e->getActivo(), 0);
        EXPECT_EQ(e->getActualFrame(), 0);
        // A kind or hit count of -1 skips that check; only nonnegative values are compared.
        if (pool.tipo >= 0) {
            EXPECT_EQ(e->getTipoElemento(), pool.tipo);
        }
        if (pool.golpes >= 0) {
            EXPECT_EQ(e->impactosParaMorir, pool.golpes);
        }
        // fotos is both the expected count and the loop bound. For m[0] the equality is trivially
        // true; for the others it requires the very same surface pointer, not an equal copy.
        for (int i = 0; i < pool.fotos; i++) {
            ASSERT_NE(e->listaFrames[size_t(i)].surface, nullptr) << i;
            EXPECT_EQ(e->listaFrames[size_t(i)].surface, m[0]->listaFrames[size_t(i)].surface) << i;
        }
    }
    // Each picture is a different entry.
    for (int i = 1; i < pool.fotos; i++)
        EXPECT_NE(m[0]->listaFrames[size_t(i)].surface, m[0]->listaFrames[size_t(i - 1)].surface);
}

// Splits on '\n' and keeps only text that ends in a newline. "a\nb\nc" gives {"a", "b"}: a last
// line with no newline, or an empty string, adds nothing.
std::vector<std::string> lineas(const std::string& s) {
    std::vector<std::string> v;
    size_t i = 0;
    // j is assigned in the condition before each use, and i moves to one past the newline just
    // found.
    for (size_t j; (j = s.find('\n', i)) != std::string::npos; i = j + 1) v.push_back(s.substr(i, j - i));
    return v;
}

// Adds nothing to MisionRealTest; it only groups these tests under their own name.
class CargaTest : public MisionRealTest {};

// Fifteen lines are expected: the opening and the closing line around the thirteen steps.
TEST_F(CargaTest, TheCommonLoadRunsItsThirteenStepsAndMakesTheGenericPools) {
    crearPantalla();
    const std::vector<std::string> esperadas = {"Cargando elementos comunes",
                                                "Cargando configuración de usuario",
                                                "Cargando fuentes",
                                                "Cargando joystick y mapa",
                                                "Creando zambomelon",
                                                "Cargando explosiones de elementos",
                                                "Cargando disparos de enemigos y jugador",
                                                "Cargando barra y presentaciones",
                                                "Cargando música y sonidos",
                                                "Creando superficies para fondos",
                                                "Creando agregadores",
                                                "Creando enemigos Generales de tipo 1",
                                                "Creando enemigos Generales de tipo 2",
                                                "Creando enemigos Generales de tipo 3",
                                                "Cargados elementos comunes"};
    // Only lines that begin with "Carga" or "Crea" are kept; rfind(x, 0) == 0 is a prefix test.
    // "Cargados ..." begins with "Carga", so the closing line is kept.
    std::vector<std::string> vistas;
    for (const std::string& l : lineas(salidaCarga))
        if (l.rfind("Carga", 0) == 0 || l.rfind("Crea", 0) == 0) vistas.push_back(l);
    EXPECT_EQ(vistas, esperadas);
    // The whole load output is printed on failure so that the error line can be seen in context.
    EXPECT_EQ(salidaCarga.find("Error"), std::string::npos) << salidaCarga;
    EXPECT_EQ(salidaCarga.find("No se cargo"), std::string::npos);
    EXPECT_EQ(p->barraDeCarga->carga, 14);
    EXPECT_EQ(p->cargando->getSurface(), nullptr) << "the loading picture is freed at the end";

    // Columns: pool, members, pictures, kind, hits. Sparks and gifts give no kind, and no row here
    // checks hits.
    const Pool pools[] = {
        {POOL(generalNivel1A), 15, 18, T::gaviota1, -1},   {POOL(generalNivel1B), 15, 18, T::gaviota2, -1},
        {POOL(generalNivel1C), 15, 18, T::navepeq, -1},    {POOL(helicopteros), 15, 32, T::helicoptero, -1},
        {POOL(generalNivel2A), 4, 12, T::mediana1, -1},    {POOL(generalNivel2B), 4, 12, T::mediana2, -1},
        {POOL(generalNivel2C), 4, 12, T::abispa, -1},      {POOL(generalNivel3A), 2, 3, T::navegrande, -1},
        {POOL(generalNivel3B), 2, 3, T::zepelin, -1},      {POOL(generalNivel3C), 2, 3, T::rascasio, -1},
        {POOL(agregadores), 4, 27, -1, -1},                {POOL(chispas), 10, 3, -1, -1},
    };
    for (const Pool& pool : pools) comprobar(*p, pool);
    for (Helicoptero* h : p->helicopteros) EXPECT_EQ(h->intervaloFrames, 1);
    for (Elemento* c : p->chispas) {
        EXPECT_EQ(c->align, Align::alignCentro);
        EXPECT_EQ(c->vAlign, VAlign::vAlignAbajo);
    }
    // Every gift starts with x in [150, 360) and its bottom edge at y 0: a gift 20 high sits at y
    // -20.
    for (Agregador* a : p->agregadores) {
        EXPECT_GE(a->getX(), 150);
        EXPECT_LT(a->getX(), 360);
        EXPECT_EQ(a->getY(), -a->getAlto());
    }

    // A big flyer's shadow and fires: the pool's own pictures, read once for
    // the pool and shown by each member.
    GeneralNivel3* const* grandes[] = {p->generalNivel3A, p->generalNivel3B, p->generalNivel3C};
    // Each big-flyer pool has two members (see the table above), hence the bound of 2.
    for (GeneralNivel3* const* pool : grandes) {
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(pool[i]->sombra->framesCargados, 1);
            EXPECT_EQ(pool[i]->fuego0->framesCargados, 2);
            EXPECT_EQ(pool[i]->fuego1->framesCargados, 2);
            EXPECT_NE(pool[i]->sombra->getSurface(), nullptr);
            // Member 0 compares with itself; member 1 must show the same fire surface as member 0
            // of its own pool.
            EXPECT_EQ(pool[i]->fuego1->listaFrames[1].surface, pool[0]->fuego1->listaFrames[1].surface);
        }
    }
    // Pictures are shared inside a pool but differ between pools: A's shadow is not B's, and A's
    // fire is not C's.
    EXPECT_NE(p->generalNivel3A[0]->sombra->getSurface(), p->generalNivel3B[0]->sombra->getSurface());
    EXPECT_NE(p->generalNivel3A[0]->fuego0->getSurface(), p->generalNivel3C[0]->fuego0->getSurface());

    // A first free slot of every pool of the common load.
    for (int codigo : {T::gaviota1, T::gaviota2, T::navepeq, T::helicoptero, T::mediana1, T::mediana2, T::abispa,
                       T::navegrande, T::zepelin, T::rascasio, T::agregador, T::chispa})
        EXPECT_EQ(p->elementoLibre(codigo), 0) << codigo;
}

// What each mission's loader makes.
struct Mision {
    int nivel;
    std::vector<std::string> pasos;  // the step texts printed
    // Checked with comprobar once the mission's loader has run.
    std::vector<Pool> pools;
};

// The parameter is the mission number passed to initSpriteNivel, from 0 to 3.
class CargaNivelTest : public MisionRealTest, public ::testing::WithParamInterface<int> {};

// Built once and returned by reference. mas takes its first argument by value, so appending to it
// copies the list and leaves this one untouched.
const std::vector<Pool>& marinos() {
    static const std::vector<Pool> v = {
        {POOL(marinosA), 4, 7, T::cangrebot, 10},
        {POOL(marinosB), 4, 7, T::purpito, 10},
        {POOL(autoMarinos), 4, 32, T::lancha, -1},
        {POOL(yates), 2, 24, T::barkito, -1},
    };
    return v;
}

const std::vector<Pool>& automoviles() {
    static const std::vector<Pool> v = {
        {POOL(cochesPolicia), 4, 32, T::cpolicia, -1},  {POOL(tanques), 2, 24, T::tanque, -1},
        {POOL(taxis), 4, 16, T::taxi, -1},              {POOL(cochesSimples), 6, 28, T::cocheSimple, -1},
        {POOL(construccionesB), 4, 2, T::barrera0, 5},  {POOL(construccionesC), 4, 2, T::barrera1, 5},
        {POOL(construccionesD), 4, 2, T::barrera2, 5},  {POOL(construccionesE), 4, 2, T::barrera3, 5},
    };
    return v;
}

// Mission 0 is the how-to-play. Missions 2 and 3 expect no step lines between the opening and
// closing lines, and any number above 2 is treated as mission 3.
Mision mision(int nivel) {
    // Copies a and appends b. Mission 1 gets 4 + 2 = 6 pools, mission 2 gets 4 + 8 + 1 = 13, and
    // mission 3 gets 8 + 1 = 9.
    auto mas = [](std::vector<Pool> a, const std::vector<Pool>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (nivel) {
    case 0:
        // One step and no pool to check.
        return {0, {"Creando mapa"}, {}};
    case 1:
        return {1,
                {"Creando enemigos marinos", "Creando construcciones", "Creando mapa",
                 "Creando escenario y enemigo final"},
                mas(marinos(), {{POOL(construccionesA), 4, 3, T::caseta, 8}, {POOL(minas), 8, 10, T::mina, 8}})};
    case 2:
        return {2, {}, mas(mas(marinos(), automoviles()), {{POOL(conchas), 4, 5, T::konsha, 10}})};
    default:
        return {3, {}, mas(automoviles(), {{POOL(carrozas), 4, 16, T::carroza, -1}})};
    }
}

TEST_P(CargaNivelTest, TheLoaderMakesTheMissionsPoolsBehindItsLoadingScreen) {
    // The expectations are built before the screen so the same table drives every instance.
    const Mision m = mision(GetParam());
    crearPantalla();
    // Captures what the loader prints; saltarAnimacion runs before it inside the same capture.
    std::string salida = salidaDe([&] {
        saltarAnimacion();
        p->initSpriteNivel(m.nivel);
    });
    EXPECT_EQ(salida.find("Error"), std::string::npos) << salida;
    EXPECT_EQ(salida.find("No se cargo"), std::string::npos);
    const std::vector<std::string> l = lineas(salida);
    // At least the opening and closing lines must be present before the lines are compared.
    ASSERT_GE(l.size(), 2u);
    // Mission 2 expects "Cargando elementos del nivel 2" first and "Cargado nivel 2" last, while
    // mission 0 uses "como jugar" in both lines.
    const std::string nombre = m.nivel == 0 ? "como jugar" : std::to_string(m.nivel);
    std::vector<std::string> esperadas = {"Cargando elementos del nivel " + nombre};
    esperadas.insert(esperadas.end(), m.pasos.begin(), m.pasos.end());
    esperadas.push_back("Cargado nivel " + nombre);
    std::vector<std::string> vistas;
    for (const std::string& s : l)
        if (s.rfind("Carga", 0) == 0 || s.rfind("Crea", 0) == 0) vistas.push_back(s);
    EXPECT_EQ(vistas, esperadas);
    EXPECT_EQ(p->barraDeCarga->carga, p->barraDeCarga->totalCarga) << "the bar is full after the last step";
    // The bar's fixed height on the mission loading screen.
    EXPECT_EQ(p->barraDeCarga->rectDestino.y, 392);
    for (const Pool& pool : m.pools) comprobar(*p, pool);
}

// Each instance is named by its mission, Nivel0 to Nivel3.
INSTANTIATE_TEST_SUITE_P(Misiones, CargaNivelTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "Nivel" + std::to_string(i.param); });

// The missions' loading background is read for each mission load and freed
// after it: neither the menu nor the game holds it.
TEST_F(CargaTest, TheLoadingBackgroundLivesOnlyThroughAMissionLoad) {
    crearPantalla();
    EXPECT_EQ(p->fondoPresentacion->getSurface(), nullptr) << "freed at the menu";
    // A separate copy of the same archive entry, used as the reference for the screen's pixels.
    Frame fondo;
    fondo.loadFromRAR("data/fondos.zim", "presentacion.zimp");
    ASSERT_NE(fondo.surface, nullptr);
    // A mission and then the how-to-play, each checked on its own.
    for (int nivel : {1, 0}) {
        // Clearing the screen to 0 means any match with the background must come from this load's
        // drawing.
        SDL_FillRect(p->screen, nullptr, 0);
        // A pending close ends the intro before it draws: the screen keeps
        // the last loading step.
        SDL_Event cierre{};
        cierre.type = SDL_QUIT;
        SDL_PushEvent(&cierre);
        salidaDe([&] { p->initSpriteNivel(nivel); });
        comun::vaciarEventos();
        EXPECT_EQ(p->fondoPresentacion->getSurface(), nullptr) << "freed after the load of " << nivel;
        // Samples a grid: rows 0, 7, ..., 98 (15 rows) and every 13th column across the picture's
        // width. A single differing sample fails.
        int distintos = 0;
        for (int y = 0; y < 100; y += 7)
            for (int x = 0; x < fondo.surface->w; x += 13)
                if (ayudas::rgb(p->screen, x, y) != ayudas::rgb(fondo.surface, x, y)) distintos++;
        EXPECT_EQ(distintos, 0) << "the load of " << nivel << " drew the background";
    }
    // Frees only this test's own copy.
    fondo.unLoad();
}

// The versus halves start with the logo's own pictures, one reference
// more each, and give them back when they take the play area's halves.
TEST_F(CargaTest, TheVersusHalvesShareTheLogosPicturesUntilReplaced) {
    crearPantalla();
    // Each logo paired with the versus half that starts out showing it.
    const struct {
        Elemento *logo, *mitad;
    } pares[] = {{p->logoArriba, p->mitadArriba}, {p->logoAbajo, p->mitadAbajo}};
    for (const auto& par : pares) {
        ASSERT_NE(par.logo->getSurface(), nullptr);
        EXPECT_EQ(par.mitad->getSurface(), par.logo->getSurface());
        // Two holders of one surface: the logo and its half.
        EXPECT_EQ(par.logo->getSurface()->refcount, 2);
    }
    EXPECT_NE(p->logoArriba->getSurface(), p->logoAbajo->getSurface());
    // Once the halves take their own pictures, each logo's count drops back to one.
    p->cargarMitadVersus();
    for (const auto& par : pares) {
        EXPECT_NE(par.mitad->getSurface(), par.logo->getSurface());
        EXPECT_EQ(par.logo->getSurface()->refcount, 1);
    }
}

TEST_F(CargaTest, MissionOneHasItsTowersAndCrab) {
    empezarMision(1);
    ASSERT_NE(p->jefeFase1, nullptr);
    TorreBalneario* torres[] = {p->torreBalnearioA, p->torreBalnearioB};
    for (TorreBalneario* t : torres) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->framesCargados, 8);
        EXPECT_EQ(t->getY(), 100);
        // Frame 7, the last loaded, is the same surface for both towers.
        EXPECT_EQ(t->listaFrames[7].surface, torres[0]->listaFrames[7].surface) << "one picture for both";
    }
    EXPECT_EQ(p->torreBalnearioA->getX(), 470);
    EXPECT_EQ(p->torreBalnearioB->getX(), -8);
}

TEST_F(CargaTest, MissionTwoHasItsBridgeFoamShipAndOctopus) {
    empezarMision(2);
    ASSERT_NE(p->jefeFase2, nullptr);
    ASSERT_NE(p->elCano, nullptr);
    EXPECT_NE(p->elCano->getSurface(), nullptr);
    // The ship is loaded with a picture but starts inactive.
    EXPECT_EQ(p->elCano->getActivo(), 0);
    EXPECT_EQ(p->puente->framesCargados, 1);
    EXPECT_EQ(p->espuma->framesCargados, 3);
    EXPECT_EQ(p->puente->getX(), 0);
    EXPECT_EQ(p->espuma->getY(), 0);
}

TEST_F(CargaTest, MissionThreeHasItsGodsPopUpFloatsAndGround) {
    empezarMision(3);
    struct Dios {
        int fotos, explotado;
        float x, y;
        int fiesta0, fiesta1, pasos, principal1;
    };
    // One row per god, indexed as dios 0 to 2. The wreck frame is always the last picture: 48
    // pictures give frame 47.
    const Dios dioses[] = {{48, 47, 290, 50, 39, 46, 5, 14}, {52, 51, 153, -25, 45, 51, 1, 15},
                           {71, 70, -60, -15, 55, 70, 15, 28}};
    for (int d = 0; d < 3; d++) {
        SCOPED_TRACE(d);
        JefeFase3* j = p->jefesFase3[d];
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->frames, dioses[d].fotos);
        EXPECT_EQ(j->framesCargados, dioses[d].fotos);
        EXPECT_EQ(j->getFrameExplotado(), dioses[d].explotado);
        EXPECT_EQ(j->dios, d);
        // Positions are floats compared exactly, so they must come out at these whole values.
        EXPECT_EQ(j->getX(), dioses[d].x);
        EXPECT_EQ(j->getY(), dioses[d].y);
        EXPECT_EQ(j->movimientoFiesta[0], dioses[d].fiesta0);
        EXPECT_EQ(j->movimientoFiesta[1], dioses[d].fiesta1);
        EXPECT_EQ(j->numFramesMovimientoFiesta, dioses[d].pasos);
        EXPECT_EQ(j->movimientoPrincipal[1], dioses[d].principal1);
        EXPECT_NE(j->barraVida, nullptr);
        // The wreck's fire and smoke are the floats' pictures.
        EXPECT_EQ(j->fuego->framesCargados, 3);
        // The gods' fire and smoke point at the floats' surfaces, both member 0's and member 3's,
        // so they are not read a second time.
        EXPECT_EQ(j->fuego->listaFrames[2].surface, p->carrozas[0]->fuego0->listaFrames[2].surface);
        EXPECT_EQ(j->humo->listaFrames[0].surface, p->carrozas[3]->humo->listaFrames[0].surface);
    }
    for (Carroza* c : p->carrozas) {
        EXPECT_EQ(c->fuego1->framesCargados, 3);
        EXPECT_NE(c->tractor->getSurface(), nullptr);
    }
    ASSERT_NE(p->bioPic, nullptr);
    EXPECT_EQ(p->bioPic->frames, 20);
    EXPECT_EQ(p->bioPic->framesCargados, 19);
    EXPECT_EQ(p->bioPic->getX(), 175);
    EXPECT_EQ(p->bioPic->getY(), 190);
    EXPECT_EQ(p->tierra->getY(), 17);
    EXPECT_NE(p->tierra->getSurface(), nullptr);
}

TEST_F(CargaTest, TheHowToPlayHasItsMovesSignsAndArrows) {
    empezarMision(0);
    ASSERT_EQ(p->controlMovJugadorComoJugar.size(), 9u);
    const ControlMovJugadorComoJugar& primero = p->controlMovJugadorComoJugar[0];
    EXPECT_TRUE(primero.derecha && primero.arriba && !primero.izquierda && !primero.abajo);
    EXPECT_EQ(primero.cicloInicio, 160);
    EXPECT_EQ(p->controlMovJugadorComoJugar[8].cicloFin, 595);
    EXPECT_EQ(p->carteles->framesCargados, 12);
    EXPECT_EQ(p->carteles->getX(), 270);
    EXPECT_EQ(p->carteles->align, Align::alignCentro);
    EXPECT_EQ(p->flechas->framesCargados, 2);
    EXPECT_EQ(p->pulsa->getY(), 420);
    EXPECT_EQ(p->cartelActual, -1);
    // Loaded again, the list holds the nine moves once.
    salidaDe([&] {
        saltarAnimacion();
        p->initSpriteNivel(1);
        saltarAnimacion();
        p->initSpriteNivel(0);
    });
    // A second load that appended instead of replacing would give 18 here.
    EXPECT_EQ(p->controlMovJugadorComoJugar.size(), 9u);
}

}  // namespace
