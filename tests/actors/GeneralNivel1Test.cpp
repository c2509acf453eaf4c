// The steering flyers and the turning vehicles: directions, the turn steps
// and the braking entry as each class stores them, chasing and aiming, the
// row formation and the two-picture draw.
#include <gtest/gtest.h>

#include <vector>

#include "AutoMarino.h"
#include "Ayudas.h"
#include "CochePolicia.h"
#include "Enemigo2Frames.h"
#include "GeneralNivel1.h"
#include "Helicoptero.h"
#include "Laminas.h"
#include "Tanque.h"
#include "Taxi.h"
#include "TipoElemento.h"

using enemigos::Laminas;

namespace {

namespace TM = TipoMovimiento;

// One row of a movement table as the getters report it. `fin` is the stored end cycle, which
// accumulates over rows; equality and printing let EXPECT_EQ compare rows and show any mismatch.
struct Entrada {
    int tipo, fin, x, y, frame;
    bool operator==(const Entrada& o) const {
        return tipo == o.tipo && fin == o.fin && x == o.x && y == o.y && frame == o.frame;
    }
};

std::ostream& operator<<(std::ostream& os, const Entrada& e) {
    return os << "{" << e.tipo << ", " << e.fin << ", " << e.x << ", " << e.y << ", " << e.frame << "}";
}

// Rows from `desde` to the end. guardar uses it to see only the rows that a single addMovimiento
// added.
std::vector<Entrada> entradas(Enemigo& e, int desde = 0) {
    std::vector<Entrada> v;
    for (int i = desde; i < e.getNumMovimientos(); i++)
        v.push_back({e.getMovimiento_Tipo(i), e.getMovimiento_Ciclos(i), e.getMovimiento_X(i), e.getMovimiento_Y(i),
                     e.getMovimiento_nFrame(i)});
    return v;
}

// Only the signs of the step matter, counting counter-clockwise in twos from right, which is 0. Up
// is 4, left is 8 and down is 12, so (-2, -9) gives 6 just as a diagonal would, and (0, 0) gives
// parado.
TEST(GeneralNivel1Direcciones, DirectionComesFromTheSignsAndTheTurnGoesTheShorterWay) {
    const struct {
        int dx, dy, direccion;
    } pasos[] = {{5, 0, 0},  {5, -3, 2},  {0, -1, 4},  {-2, -9, 6},          {-1, 0, 8},
                 {-1, 7, 10}, {0, 6, 12}, {3, 3, 14}, {0, 0, GeneralNivel1::parado}};
    for (const auto& p : pasos)
        EXPECT_EQ(GeneralNivel1::direccionMovimiento(p.dx, p.dy), p.direccion) << p.dx << ", " << p.dy;

    // Returns 1 when counting up modulo 16 is the shorter way. From 14 to 2 is 4 steps up against
    // 12 down, giving 1. A tie such as 0 to 8, or no change at all, also gives 1.
    const struct {
        int desde, hasta, arriba;
    } giros[] = {{14, 2, 1}, {0, 8, 1}, {2, 14, 0}, {12, 8, 0}, {12, 0, 1}, {15, 0, 1}, {0, 15, 0}, {7, 7, 1}};
    for (const auto& g : giros)
        EXPECT_EQ(GeneralNivel1::direccionCircular(g.desde, g.hasta), g.arriba) << g.desde << " -> " << g.hasta;
}

// Which class stores the movements.
enum class Clase { volador, policia, taxi, tanque };

// The earlier rows are written with their stored cumulative ends; the new row carries a duration
// instead.
struct CasoGiro {
    const char* nombre;
    Clase clase;
    std::vector<Entrada> previas;  // stored with their explicit frames
    Entrada nueva;                 // fin holds the duration given
    std::vector<Entrada> esperadas;
};

// Replays the earlier rows, turning each cumulative end into a duration by subtracting the end
// stored so far. It then adds the new movement and returns only the rows that call produced.
template <class T>
std::vector<Entrada> guardar(const CasoGiro& c) {
    T e(32);
    int antes = 0;
    for (const Entrada& p : c.previas) {
        e.addMovimiento(p.tipo, p.fin - antes, p.x, p.y, p.frame);
        antes = e.getMovimiento_Ciclos(e.getNumMovimientos() - 1);
    }
    const int n = e.getNumMovimientos();
    e.addMovimiento(c.nueva.tipo, c.nueva.fin, c.nueva.x, c.nueva.y, c.nueva.frame);
    return entradas(e, n);
}

// Reached past the switch only for a Clase value outside the four listed.
std::vector<Entrada> guardar(const CasoGiro& c) {
    switch (c.clase) {
    case Clase::volador: return guardar<GeneralNivel1>(c);
    case Clase::policia: return guardar<CochePolicia>(c);
    case Clase::taxi: return guardar<Taxi>(c);
    case Clase::tanque: return guardar<Tanque>(c);
    }
    return {};
}

TEST(GeneralNivel1Tabla, TurnStepsAndBrakingComeOutOfTheMovementsDuration) {
    using C = Clase;
    // In the first case, with the direction at 12 and (6, 0) wanted, the turn counts up through
    // 13, 14, 15 and 0, three cycles each at (6, 6/2). The new row still ends at 10 + 30 = 40. In
    // the brake case, the row after (6, 0) becomes frenar ending at 40, and the stop ends at 30 +
    // 40 + 5 = 75.
    const CasoGiro casos[] = {
        {"flyer turns up through 13, 14, 15 to 0 at (dx, p.dy / 2)", C::volador,
         {{TM::recto, 10, 0, 6, 12}}, {TM::recto, 30, 6, 0, -1},
         {{TM::recto, 13, 6, 3, 13}, {TM::recto, 16, 6, 3, 14}, {TM::recto, 19, 6, 3, 15}, {TM::recto, 22, 6, 3, 0},
          {TM::recto, 40, 6, 0, 0}}},
        {"flyer turns down to 12 at (p.dx / 2, dy)", C::volador,
         {{TM::recto, 10, 7, 0, 0}}, {TM::recto, 20, 0, 6, -1},
         {{TM::recto, 13, 3, 6, 15}, {TM::recto, 16, 3, 6, 14}, {TM::recto, 19, 3, 6, 13}, {TM::recto, 22, 3, 6, 12},
          {TM::recto, 30, 0, 6, 12}}},
        {"flyer chasing turns too", C::volador,
         {{TM::recto, 10, 0, 6, 12}}, {TM::perseguir, 30, 6, 6, -1},
         {{TM::recto, 13, 6, 3, 13}, {TM::recto, 16, 6, 3, 14}, {TM::perseguir, 40, 6, 6, 14}}},
        {"flyer brakes at the last speed before it stops", C::volador,
         {{TM::recto, 30, 6, 0, 0}}, {TM::parar, 40, 0, 0, -1},
         {{TM::frenar, 40, 6, 0, 0}, {TM::parar, 75, 0, 0, GeneralNivel1::parado}}},
        {"flyer's first stop does not brake", C::volador, {}, {TM::parar, 40, 0, 0, -1},
         {{TM::parar, 40, 0, 0, GeneralNivel1::parado}}},
        {"flyer aiming keeps the course before it", C::volador,
         {{TM::recto, 10, 0, 6, 12}}, {TM::rectoApuntando, 30, 6, 0, -1}, {{TM::rectoApuntando, 40, 6, 0, 0}}},
        {"flyer accelerating keeps the course before it", C::volador,
         {{TM::recto, 10, 0, 6, 12}}, {TM::acelerar, 30, -6, 0, -1}, {{TM::acelerar, 40, -6, 0, 8}}},
        {"a frame asked for means no turn", C::volador,
         {{TM::recto, 10, 0, 6, 12}}, {TM::recto, 30, 6, 0, 5}, {{TM::recto, 40, 6, 0, 5}}},
        {"no turn from the standing frame", C::volador,
         {{TM::recto, 10, 0, 0, GeneralNivel1::parado}}, {TM::recto, 30, 6, 0, -1}, {{TM::recto, 40, 6, 0, 0}}},
        {"no turn toward standing", C::volador,
         {{TM::recto, 10, 6, 0, 0}}, {TM::recto, 30, 0, 0, -1}, {{TM::recto, 40, 0, 0, GeneralNivel1::parado}}},
        {"taxi turns down and drifts with the ground", C::taxi,
         {{TM::recto, 10, 0, 6, 12}}, {TM::recto, 40, -6, 0, -1},
         {{TM::recto, 13, -6, 3, 11}, {TM::recto, 16, -6, 3, 10}, {TM::recto, 19, -6, 3, 9}, {TM::recto, 22, -6, 3, 8},
          {TM::recto, 50, -6, 2, 8}}},
        {"tank holds its line", C::tanque,
         {{TM::recto, 10, 0, 6, 12}}, {TM::recto, 40, -6, 0, -1},
         {{TM::recto, 13, -6, 3, 11}, {TM::recto, 16, -6, 3, 10}, {TM::recto, 19, -6, 3, 9}, {TM::recto, 22, -6, 3, 8},
          {TM::recto, 50, -6, 0, 8}}},
        {"police car turns before a stop and never brakes", C::policia,
         {{TM::recto, 10, 0, 6, 12}}, {TM::parar, 40, 6, 0, -1},
         {{TM::recto, 13, 6, 3, 13}, {TM::recto, 16, 6, 3, 14}, {TM::recto, 19, 6, 3, 15}, {TM::recto, 22, 6, 3, 0},
          {TM::parar, 50, 6, 2, 0}}},
        {"ground turn raises a slow vertical step to the ground's 2", C::taxi,
         {{TM::recto, 20, 6, 0, 0}}, {TM::recto, 30, 0, 1, -1},
         {{TM::recto, 23, 3, 2, 15}, {TM::recto, 26, 3, 2, 14}, {TM::recto, 29, 3, 2, 13}, {TM::recto, 32, 3, 2, 12},
          {TM::recto, 50, 0, 1, 12}}},
        {"tank's turn raises it too", C::tanque,
         {{TM::recto, 20, 6, 0, 0}}, {TM::recto, 30, 0, 1, -1},
         {{TM::recto, 23, 3, 2, 15}, {TM::recto, 26, 3, 2, 14}, {TM::recto, 29, 3, 2, 13}, {TM::recto, 32, 3, 2, 12},
          {TM::recto, 50, 0, 1, 12}}},
        {"after a sideways drive the turn drifts with the ground; an upward step stays", C::taxi,
         {{TM::recto, 20, 6, 0, 0}}, {TM::recto, 30, -6, -4, -1},
         {{TM::recto, 23, -6, 2, 1}, {TM::recto, 26, -6, 2, 2}, {TM::recto, 29, -6, 2, 3}, {TM::recto, 32, -6, 2, 4},
          {TM::recto, 35, -6, 2, 5}, {TM::recto, 38, -6, 2, 6}, {TM::recto, 50, -6, -4, 6}}},
        {"tank waiting does not turn", C::tanque,
         {{TM::recto, 10, 0, 6, 12}}, {TM::esperar, 30, 0, 0, -1}, {{TM::esperar, 40, 0, 0, GeneralNivel1::parado}}},
        {"police car waiting turns like any kind", C::policia,
         {{TM::recto, 10, 0, 6, 12}}, {TM::esperar, 30, 6, 0, -1},
         {{TM::recto, 13, 6, 3, 13}, {TM::recto, 16, 6, 3, 14}, {TM::recto, 19, 6, 3, 15}, {TM::recto, 22, 6, 3, 0},
          {TM::esperar, 40, 6, 2, 0}}},
    };
    for (const CasoGiro& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(guardar(c), c.esperadas);
    }
}

TEST(GeneralNivel1Tabla, AFullTableStoresNeitherTheMovementNorTheStepsItWouldBring) {
    GeneralNivel1 e(18);
    // Forty-eight rows of 2 cycles end at cycle 96.
    for (int i = 0; i < 48; i++) e.addMovimiento(TM::recto, 2, 0, 6, 12);
    e.addMovimiento(TM::recto, 30, 6, 0, -1);  // four steps wanted, two fit
    // Only the two turn steps that fit are stored, ending at 99 and 102. The movement itself is
    // dropped.
    EXPECT_EQ(entradas(e, 48), (std::vector<Entrada>{{TM::recto, 99, 6, 3, 13}, {TM::recto, 102, 6, 3, 14}}));
    e.addMovimiento(TM::parar, 30, 0, 0, -1);
    EXPECT_EQ(e.getNumMovimientos(), 50);

    Taxi t(16);
    // With all 50 rows used, the new movement adds nothing, and the last end stays at 100.
    for (int i = 0; i < 50; i++) t.addMovimiento(TM::recto, 2, 0, 6, 12);
    t.addMovimiento(TM::recto, 30, 6, 0, -1);
    EXPECT_EQ(t.getNumMovimientos(), 50);
    EXPECT_EQ(t.getMovimiento_Ciclos(49), 100);
}

// Where a flyer is after a cycle, and the frame it shows.
struct Paso {
    float x, y;
    int frame;
};

TEST(GeneralNivel1Mover, StepsTurnsAndBrakesAsItsTableSays) {
    Laminas laminas;
    GeneralNivel1 e(18);
    laminas.llenar(e, 18, 20, 20);
    e.addMovimiento(TM::recto, 10, 0, 6, -1);   // frame 12, cycles 1 to 10
    e.addMovimiento(TM::recto, 30, 6, 0, -1);   // steps 11 to 22, own course to 40
    e.addMovimiento(TM::parar, 40, 0, 0, -1);   // brakes 41 to 50, stands to 85
    e.addMovimiento(TM::recto, 1, 9, 9, -1);    // shorter than its steps: never plays
    e.addMovimiento(TM::acelerar, -1, -6, 0, 8);
    std::vector<Paso> v;
    // The hero is at x 260 every cycle, and v[c - 1] records cycle c.
    for (int c = 1; c <= 95; c++) {
        e.mover(260);
        v.push_back({e.getX(), e.getY(), e.getActualFrame()});
    }
    auto en = [&](int ciclo) { return v[size_t(ciclo - 1)]; };
    EXPECT_EQ(en(1).y, 6);
    EXPECT_EQ(en(1).frame, 12);
    EXPECT_EQ(en(10).y, 60);
    EXPECT_EQ(en(11).y, 63);  // first turn step: (6, 3), frame 13
    EXPECT_EQ(en(11).x, 6);
    EXPECT_EQ(en(11).frame, 13);
    EXPECT_EQ(en(20).frame, 0);
    EXPECT_EQ(en(22).y, 60 + 12 * 3);
    EXPECT_EQ(en(23).y, en(22).y);
    // Twelve turn cycles and 18 cycles on its own course, all at x 6 px, give 180.
    EXPECT_EQ(en(40).x, 6 * 30);
    // Braking at (6, 0): 3 px on cycles 41 to 44, 2 px from 45 to 50.
    for (int c = 41; c <= 44; c++) EXPECT_EQ(en(c).x - en(c - 1).x, 3) << c;
    for (int c = 45; c <= 50; c++) EXPECT_EQ(en(c).x - en(c - 1).x, 2) << c;
    // The stop: still, aiming at the hero 46 px to its right.
    EXPECT_EQ(en(51).x, en(85).x);
    // After braking 4 × 3 + 6 × 2 = 24 px, the flyer is at x 204 with its centre at 214, and the
    // hero is 46 px to its right.
    EXPECT_EQ(en(60).frame, 13);
    // On its end cycle the stop still plays; then accelerating at (-6, 0): a
    // third up to its 4th cycle, then a half.
    EXPECT_EQ(en(86).x, en(85).x);
    EXPECT_EQ(en(87).x - en(86).x, -2);
    EXPECT_EQ(en(90).x - en(89).x, -2);
    EXPECT_EQ(en(91).x - en(90).x, -3);
    // Nothing after the turn moves it vertically.
    EXPECT_EQ(en(95).y, en(23).y);
}

TEST(GeneralNivel1Mover, ChasesAndAimsAtTheHerosCentre) {
    // The flyer's centre is at x 110 (x 100, 20 px wide).
    const struct {
        int tipo;
        int heroe;  // hero's centre x
        float dx, dy;
        int frame;
    } casos[] = {
        {TM::perseguir, 130, 0, 6, 12},  {TM::perseguir, 140, 3, 6, 17},  {TM::perseguir, 80, -3, 6, 16},
        {TM::perseguir, 85, 0, 6, 12},   {TM::perseguir, 135, 0, 6, 12},  {TM::perseguir, 136, 3, 6, 17},
        {TM::parar, 10, 0, 0, 10},       {TM::parar, 60, 0, 0, 11},       {TM::parar, 85, 0, 0, 12},
        {TM::parar, 84, 0, 0, 11},       {TM::parar, 200, 0, 0, 13},      {TM::parar, 201, 0, 0, 14},
        {TM::parar, 20, 0, 0, 11},       {TM::parar, 19, 0, 0, 10},       {TM::rectoApuntando, 300, 4, -2, 14},
        {TM::rectoApuntando, 116, 4, -2, 12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << ", hero at " << c.heroe);
        Laminas laminas;
        GeneralNivel1 e(18);
        laminas.llenar(e, 18, 20, 20);
        e.setX(100);
        e.setY(50);
        // A frame set beforehand must be replaced by the one the move picks.
        e.selFrame(3);
        e.addMovimiento(c.tipo, 10, 4, -2, -1);
        e.mover(c.heroe);
        EXPECT_EQ(e.getX() - 100, c.dx);
        EXPECT_EQ(e.getY() - 50, c.dy);
        EXPECT_EQ(e.getActualFrame(), c.frame);
    }
}

TEST(GeneralNivel1Mover, AFrameTheSpriteLacksIsNotSelected) {
    // A taxi has the 16 directions only: chasing asks for 16 and 17.
    Laminas laminas;
    Taxi t(16);
    laminas.llenar(t, 16, 20, 20);
    t.setX(100);
    t.addMovimiento(TM::recto, 2, 0, 6, -1);
    t.addMovimiento(TM::perseguir, -1, 0, 6, 12);
    for (int ciclo = 1; ciclo <= 5; ciclo++) t.mover(300);
    EXPECT_EQ(t.getActualFrame(), 12);
    // Cycles 3 to 5 chase at 3 px each: 100 + 3 × 3 = 109.
    EXPECT_EQ(t.getX(), 109);  // it chases all the same
    ASSERT_NE(t.getSurface(), nullptr);
}

TEST(GeneralNivel1Fila, FollowerRepeatsTheLeaderLaterAtItsOffset) {
    Laminas laminas;
    GeneralNivel1 guia(18), seguidor(18);
    laminas.llenar(guia, 18, 20, 20);
    laminas.llenar(seguidor, 18, 20, 20);
    guia.setX(200);
    guia.setY(-20);
    guia.setActivo(1);
    guia.addMovimiento(TM::recto, 20, 0, 6, -1);
    // A stop of 4 cycles ends 5 after its braking entry would: copied as a
    // duration it would be -1, an entry that never ends.
    guia.addMovimiento(TM::parar, 4, 0, 0, -1);
    guia.addMovimiento(TM::recto, 30, 6, 6, -1);
    guia.addMovimiento(TM::recto, -1, -4, 6, -1);

    seguidor.addDisparo(15, TipoElemento::balaenemigo1, 17, 2, 10);
    seguidor.setTipoRegalo(TipoAgregador::agVida);
    seguidor.ciclos = 77;
    const int retardo = 12;
    // The follower goes to the leader's position plus (0, -40), is reset to 0 cycles and
    // activated. It gets the leader's table shifted by `retardo`, behind a leading stop, and keeps
    // its own shots and gift.
    seguidor.duplicarEnFila(&guia, retardo, 0, -40);

    EXPECT_EQ(seguidor.getActivo(), 1);
    EXPECT_EQ(seguidor.getX(), 200);
    EXPECT_EQ(seguidor.getY(), -60);
    EXPECT_EQ(seguidor.ciclos, 0);
    EXPECT_EQ(seguidor.numDisparos, 2);
    EXPECT_EQ(seguidor.getTipoRegalo(), TipoAgregador::agVida);
    // The leading stop ends at `retardo`, and every leader row follows with its end moved 12
    // later.
    std::vector<Entrada> esperadas = {{TM::parar, retardo, 1, 1, 14}};
    for (const Entrada& e : entradas(guia))
        esperadas.push_back({e.tipo, e.fin + retardo, e.x, e.y, e.frame});
    EXPECT_EQ(entradas(seguidor), esperadas);

    // Cycle by cycle the follower is where the leader was `retardo` cycles
    // before, 40 px higher, with the same frame.
    std::vector<Paso> camino;
    for (int c = 1; c <= 150; c++) {
        guia.mover(210);
        seguidor.mover(210);
        camino.push_back({guia.getX(), guia.getY(), guia.getActualFrame()});
        if (c <= retardo) {
            EXPECT_EQ(seguidor.getX(), 200);
            EXPECT_EQ(seguidor.getY(), -60);
            continue;
        }
        // The leader's position and frame at cycle c - retardo.
        const Paso& antes = camino[size_t(c - retardo - 1)];
        ASSERT_EQ(seguidor.getX(), antes.x) << "cycle " << c;
        ASSERT_EQ(seguidor.getY(), antes.y - 40) << "cycle " << c;
        ASSERT_EQ(seguidor.getActualFrame(), antes.frame) << "cycle " << c;
    }
    // Index 29 is the leader at cycle 30.
    EXPECT_NE(camino.back().x, camino[29].x);  // the leader did move on after its stop
}

TEST(GeneralNivel1Muerte, AReusedFlyerStillDiesAtItsFirstHit) {
    GeneralNivel1 e(18);
    e.setTipoElemento(TipoElemento::gaviota1);
    // Each life reactivates the flyer and adds one row. A single hit must deactivate it and clear
    // the table, so the next life starts with that one row only.
    for (int vida = 0; vida < 3; vida++) {
        e.setActivo(1);
        e.addMovimiento(TM::recto, 10, 0, 6, -1);
        EXPECT_LE(e.addImpactosParaMorir(nullptr, nullptr, nullptr), 0) << "life " << vida;
        EXPECT_EQ(e.getActivo(), 0);
        EXPECT_EQ(e.getNumMovimientos(), 0);
    }
}

TEST(Enemigo2FramesDibujo, SecondPictureShowsOnItsHalfOfThePeriod) {
    const struct {
        const char* nombre;
        int intervalo;
        // With explicit frame 5, the second picture is frame 21, which is 5 + 16. It shows when
        // ciclo / intervalo is odd: 2 and 3 for interval 2, every odd cycle for interval 1, and 8
        // to 15 for interval 8.
        std::vector<int> ciclosSegunda;  // of cycles 1 to 16
    } casos[] = {
        {"boat, 2", 2, {2, 3, 6, 7, 10, 11, 14, 15}},
        {"helicopter, 1", 1, {1, 3, 5, 7, 9, 11, 13, 15}},
        {"police car, 8", 8, {8, 9, 10, 11, 12, 13, 14, 15}},
        // No period: the first picture only, and no division by zero.
        {"no period, 0", 0, {}},
        {"negative period, -3", -3, {}},
    };
    SDL_Surface* lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Laminas laminas;
        AutoMarino e(32);
        laminas.llenar(e, 32, 20, 20);
        e.setIntervaloFrames(c.intervalo);
        e.addMovimiento(TM::recto, -1, 0, 1, 5);
        std::vector<int> segunda;
        for (int ciclo = 1; ciclo <= 16; ciclo++) {
            e.mover(0);
            // The step is (0, 1), so y is put back to 10 each cycle to keep the sampled pixel
            // inside the picture.
            e.setY(10);
            SDL_FillRect(lienzo, nullptr, 0);
            e.dibujar(lienzo);
            // The raised frame is the one drawn, and stays for the hit test.
            const int drawn = e.getActualFrame();
            EXPECT_EQ(ayudas::rgb(lienzo, 10, 20), Laminas::colorDe(drawn)) << "cycle " << ciclo;
            if (drawn == 21) {
                segunda.push_back(ciclo);
            } else {
                EXPECT_EQ(drawn, 5) << "cycle " << ciclo;
            }
        }
        EXPECT_EQ(segunda, c.ciclosSegunda);
    }
    SDL_FreeSurface(lienzo);

    // Default intervals, when no setIntervaloFrames is called.
    EXPECT_EQ(Helicoptero(32).intervaloFrames, 2);
    EXPECT_EQ(CochePolicia(32).intervaloFrames, 8);
}

TEST(Enemigo2FramesDibujo, FrameThatNoMoveResetsIsRaisedOnceOnly) {
    // While waiting no movement picks a frame; raising it again would leave
    // the frame list.
    SDL_Surface* lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Laminas laminas;
    Helicoptero e(32);
    laminas.llenar(e, 32, 20, 20);
    e.setIntervaloFrames(1);
    e.addMovimiento(TM::recto, 2, 0, 1, 5);
    e.addMovimiento(TM::esperar, -1, 0, 0, 5);
    for (int ciclo = 1; ciclo <= 12; ciclo++) {
        e.mover(0);
        SDL_FillRect(lienzo, nullptr, 0);
        e.dibujar(lienzo);
        // The frame must stay below 32, the number of pictures loaded.
        ASSERT_LT(e.getActualFrame(), 32) << "cycle " << ciclo;
        ASSERT_NE(e.getSurface(), nullptr);
    }
    // While waiting, the frame stays at the raised 21 rather than being raised again.
    EXPECT_EQ(e.getActualFrame(), 21);
    EXPECT_EQ(ayudas::rgb(lienzo, 10, 12), Laminas::colorDe(21));
    SDL_FreeSurface(lienzo);
}

}  // namespace
