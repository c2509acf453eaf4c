// The large flyers: smooth stops and starts in their tables, the moves they
// play, the medium flyer's facing, walk and hit pictures, and the big
// flyer's body, shadow, damage fires and pictures freed.
#include <gtest/gtest.h>

#include <vector>

#include "Ayudas.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Laminas.h"
#include "TipoElemento.h"

using enemigos::Laminas;

namespace {

namespace TM = TipoMovimiento;

// One stored movement entry as read back: its kind, the cycle at which it ends, and its x and y
// speeds. Equality and printing let whole tables be compared and shown on failure.
struct Entrada {
    int tipo, fin, x, y;
    bool operator==(const Entrada& o) const { return tipo == o.tipo && fin == o.fin && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& os, const Entrada& e) {
    return os << "{" << e.tipo << ", " << e.fin << ", " << e.x << ", " << e.y << "}";
}

// Reads the table in order through the enemy's getters.
std::vector<Entrada> entradas(Enemigo& e) {
    std::vector<Entrada> v;
    for (int i = 0; i < e.getNumMovimientos(); i++)
        v.push_back({e.getMovimiento_Tipo(i), e.getMovimiento_Ciclos(i), e.getMovimiento_X(i), e.getMovimiento_Y(i)});
    return v;
}

// The arguments of addMovimiento in call order. nFrame is not stored, so its effect shows only in
// the table it produces.
struct Llamada {
    int tipo, ciclos, dx, dy, nFrame;
};

// Builds a fresh T and feeds it the calls in order, so both classes are checked against the same
// expected table.
template <class T>
std::vector<Entrada> guardar(const std::vector<Llamada>& llamadas) {
    T e(12);
    for (const Llamada& l : llamadas) e.addMovimiento(l.tipo, l.ciclos, l.dx, l.dy, l.nFrame);
    return entradas(e);
}

// The stored ends are cumulative. In the first case the run ends at 20, and a 10-cycle brake at
// the run's speed (0, 4) ends at 30. The 50-cycle stop ends at 80, a 10-cycle start at the next
// run's speed (6, 0) ends at 90, and the endless run is stored with end 9999.
TEST(VoladorGrandeTabla, StopsBrakeAndStartsAccelerateInFrontOfTheMovement) {
    const struct {
        const char* nombre;
        std::vector<Llamada> llamadas;
        std::vector<Entrada> esperadas;
    } casos[] = {
        {"run, stop, run",
         {{TM::recto, 20, 0, 4, -1}, {TM::parar, 50, 0, 0, -1}, {TM::recto, -1, 6, 0, -1}},
         {{TM::recto, 20, 0, 4}, {TM::frenar, 30, 0, 4}, {TM::parar, 80, 0, 0}, {TM::acelerar, 90, 6, 0},
          {TM::recto, 9999, 6, 0}}},
        {"a first stop does not brake", {{TM::parar, 30, 0, 0, -1}}, {{TM::parar, 30, 0, 0}}},
        {"a run after a stop asking for frame 0 does not accelerate",
         {{TM::parar, 30, 0, 0, -1}, {TM::recto, 10, 0, 5, 0}}, {{TM::parar, 30, 0, 0}, {TM::recto, 40, 0, 5}}},
        {"only a stop before it makes a run accelerate",
         {{TM::recto, 10, 1, 1, -1}, {TM::rectoApuntando, 10, 2, 2, -1}, {TM::recto, 10, 3, 3, -1}},
         {{TM::recto, 10, 1, 1}, {TM::rectoApuntando, 20, 2, 2}, {TM::recto, 30, 3, 3}}},
        {"a stop after a stop brakes at the stop's own speed",
         {{TM::parar, 10, 1, 1, -1}, {TM::parar, 10, 0, 0, -1}},
         {{TM::parar, 10, 1, 1}, {TM::frenar, 20, 1, 1}, {TM::parar, 30, 0, 0}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(guardar<GeneralNivel2>(c.llamadas), c.esperadas);
        EXPECT_EQ(guardar<GeneralNivel3>(c.llamadas), c.esperadas);
    }

    // Near the end of the table the automatic entry takes the last place.
    GeneralNivel3 e(3);
    // 49 two-cycle runs fill places 0 to 48. The stop's brake takes place 49 and the count stays
    // at 50, so the stop itself is not stored.
    for (int i = 0; i < 49; i++) e.addMovimiento(TM::recto, 2, 0, 1, -1);
    e.addMovimiento(TM::parar, 20, 0, 0, -1);
    EXPECT_EQ(e.getNumMovimientos(), 50);
    EXPECT_EQ(e.getMovimiento_Tipo(49), TM::frenar);
}

TEST(VoladorGrandeMover, RunsBrakesAndAcceleratesButNeverAims) {
    const struct {
        int tipo;
        std::vector<float> x;  // after cycles 11 to 16 (the entry's 1st to 6th)
    } casos[] = {
        {TM::recto, {7, 14, 21, 28, 35, 42}},
        {TM::frenar, {3, 6, 9, 12, 14, 16}},
        {TM::acelerar, {2, 4, 6, 8, 11, 14}},
        {TM::rectoApuntando, {0, 0, 0, 0, 0, 0}},
        {TM::perseguir, {0, 0, 0, 0, 0, 0}},
        {TM::parar, {0, 0, 0, 0, 0, 0}},
        {TM::esperar, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        GeneralNivel2 e(12);
        e.addMovimiento(TM::esperar, 10, 0, 0, -1);
        // The speed is 7 along x. By the expected values, a run gains 7 per cycle, a brake 3, 3,
        // 3, 3, 2, 2, and a start 2, 2, 2, 2, 3, 3. The aiming, chasing and stopping kinds do not
        // move.
        e.Enemigo::addMovimiento(c.tipo, 20, 7, 0, -1);  // as stored, without automatic entries
        // These ten cycles use up the wait, so the next mover call is the tested entry's first.
        for (int i = 0; i < 10; i++) e.mover(0);
        std::vector<float> x;
        for (int i = 0; i < 6; i++) {
            e.mover(0);
            x.push_back(e.getX());
        }
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(e.getY(), 0);
    }
}

TEST(GeneralNivel2Dibujo, FacingStartsDownAndTheFirstMovementFixesIt) {
    const struct {
        int dx, dy, orientacion;
    } casos[] = {{0, 6, 0}, {-5, 6, 0}, {3, -1, 2}, {-3, 0, 1}, {3, 0, 3}, {0, 0, 3}};
    for (const auto& c : casos) {
        GeneralNivel2 e(12);
        EXPECT_EQ(e.orientacion, 0);
        e.addMovimiento(TM::recto, 10, c.dx, c.dy, -1);
        // The second movement is the first turned a quarter, so a facing that followed it would
        // differ.
        e.addMovimiento(TM::recto, 10, -c.dy, c.dx, -1);  // later movements never change it
        EXPECT_EQ(e.orientacion, c.orientacion) << c.dx << ", " << c.dy;
    }

    // Drawn before any movement, it walks facing down.
    SDL_Surface* lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Laminas laminas;
    GeneralNivel2 e(12);
    // Twelve 30x30 frames whose colours colorDe tells apart, so a pixel in the middle identifies
    // the frame drawn.
    laminas.llenar(e, 12, 30, 30);
    // Frame 7 is chosen so the test can see that drawing replaces it with frame 0.
    e.selFrame(7);
    e.dibujar(lienzo);
    EXPECT_EQ(e.getActualFrame(), 0);
    EXPECT_EQ(ayudas::rgb(lienzo, 15, 15), Laminas::colorDe(0));
    SDL_FreeSurface(lienzo);
}

TEST(GeneralNivel2Dibujo, WalksEveryThirdCycleAndShowsAHitOnce) {
    SDL_Surface* lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Laminas laminas;
    GeneralNivel2 e(12);
    laminas.llenar(e, 12, 30, 30);
    // Facing down for one cycle that never plays, then walking right: it
    // keeps facing down.
    e.addMovimiento(TM::recto, 1, 0, 6, -1);
    e.addMovimiento(TM::recto, -1, 6, 0, -1);
    e.selFrame(0);
    std::vector<int> frames;
    for (int ciclo = 1; ciclo <= 14; ciclo++) {
        e.mover(0);
        if (ciclo == 1) {
            EXPECT_EQ(e.getX(), 0);
        }
        if (ciclo == 7) {
            EXPECT_GT(e.addImpactosParaMorir(nullptr, nullptr, nullptr), 0);
        }
        // The canvas is cleared before each draw, so the checked pixel, 15 px inside the body at
        // its current x, comes only from this cycle's frame.
        SDL_FillRect(lienzo, nullptr, 0);
        e.dibujar(lienzo);
        frames.push_back(e.getActualFrame());
        EXPECT_EQ(ayudas::rgb(lienzo, int(e.getX()) + 15, 15), Laminas::colorDe(e.getActualFrame()));
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 0, 2, 2, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(e.impacto, 0);

    // The killing hit is not shown: the reset clears it.
    int quedan;
    // Hits are added until none are reported left; the count must stop at exactly 0, not below.
    do quedan = e.addImpactosParaMorir(nullptr, nullptr, nullptr);
    while (quedan > 0);
    EXPECT_EQ(quedan, 0);
    EXPECT_EQ(e.impacto, 0);
    EXPECT_EQ(e.orientacion, 0);
    SDL_FreeSurface(lienzo);
}

class GeneralNivel3Dibujo : public ::testing::Test {
protected:
    void SetUp() override {
        lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 300, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        laminas.llenar(e, 3, 150, 130);          // colours 0 to 2
        laminas.llenar(*e.sombra, 1, 100, 60);  // 3
        laminas.llenar(*e.fuego0, 2, 10, 10);   // 4, 5
        laminas.llenar(*e.fuego1, 2, 10, 10);   // 6, 7
        // Fractional coordinates make the drawing's truncation visible.
        e.setX(20.6f);
        e.setY(10.4f);
    }
    void TearDown() override { SDL_FreeSurface(lienzo); }
    void dibujar() {
        SDL_FillRect(lienzo, nullptr, 0);
        e.dibujar(lienzo);
    }
    Uint32 en(int x, int y) { return ayudas::rgb(lienzo, x, y); }

    SDL_Surface* lienzo = nullptr;
    Laminas laminas;
    GeneralNivel3 e{3};
};

// The expected frames show the body alternating 1 and 0, with frame 2 for the single draw after
// the hit.
TEST_F(GeneralNivel3Dibujo, BodyAlternatesOverItsShadowAndShowsAHitOnce) {
    e.setTipoElemento(TipoElemento::zepelin);
    std::vector<int> frames;
    for (int i = 0; i < 5; i++) {
        if (i == 2) e.addImpactosParaMorir(nullptr, nullptr, nullptr);
        dibujar();
        frames.push_back(e.getActualFrame());
        EXPECT_EQ(en(21, 11), Laminas::colorDe(e.getActualFrame()));
        // The shadow 70 px right and 110 px below the truncated position,
        // under the body where they overlap.
        EXPECT_EQ(en(20 + 70 + 90, 10 + 110 + 55), Laminas::colorDe(3));
        // The body covers x 20 to 169 and y 10 to 139; the shadow covers x 90 to 189 and y 120 to
        // 179. So (180, 175) lies only in the shadow, while (100, 125) lies in both and must show
        // the body.
        EXPECT_EQ(en(20 + 70 + 10, 10 + 110 + 5), Laminas::colorDe(e.getActualFrame()));
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 0, 2, 0, 1}));
}

TEST_F(GeneralNivel3Dibujo, FiresBreakOutAsTheHitsRunOutAtEachKindsPlaces) {
    const struct {
        int tipo;
        int impactos;
        bool fuego0, fuego1;
        int x0, y0, x1, y1;
    } casos[] = {
        {TipoElemento::navegrande, 14, false, false, 5, 40, 60, 30},
        {TipoElemento::navegrande, 13, true, false, 5, 40, 60, 30},
        {TipoElemento::navegrande, 10, true, false, 5, 40, 60, 30},
        {TipoElemento::navegrande, 9, true, true, 5, 40, 60, 30},
        {TipoElemento::zepelin, 9, true, true, 0, 10, 50, 40},
        {TipoElemento::rascasio, 1, true, true, 0, 10, 75, 15},
    };
    // The same enemy is reused; each case sets the kind and the hits left, and dibujar clears the
    // canvas first.
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << ", " << c.impactos << " hits left");
        e.setTipoElemento(c.tipo);
        e.setImpactosParaMorir(c.impactos);
        dibujar();
        // A fire is placed at the float position plus its offset and drawn
        // truncated: the pixel 5 px inside it shows one of its two pictures.
        const Uint32 p0 = en(int(20.6f + float(c.x0)) + 5, int(10.4f + float(c.y0)) + 5);
        const Uint32 p1 = en(int(20.6f + float(c.x1)) + 5, int(10.4f + float(c.y1)) + 5);
        // For navegrande the cases show the first fire appearing at 13 hits left and the second at
        // 9.
        EXPECT_EQ(p0 == Laminas::colorDe(4) || p0 == Laminas::colorDe(5), c.fuego0);
        EXPECT_EQ(p1 == Laminas::colorDe(6) || p1 == Laminas::colorDe(7), c.fuego1);
    }
}

TEST_F(GeneralNivel3Dibujo, FiresFlipOnTheirOwnPeriods) {
    e.setTipoElemento(TipoElemento::navegrande);
    e.setImpactosParaMorir(5);
    // An endless wait gives mover an entry to play on all 15 cycles.
    e.addMovimiento(TM::esperar, -1, 0, 0, -1);
    std::vector<int> f0, f1;
    for (int ciclo = 1; ciclo <= 15; ciclo++) {
        e.mover(0);
        dibujar();
        f0.push_back(e.fuego0->getActualFrame());
        f1.push_back(e.fuego1->getActualFrame());
    }
    // By the vectors, fire 0 shows frame 0 for 4 cycles and then changes every 5; fire 1 shows
    // frame 0 for 2 cycles and then changes every 3.
    EXPECT_EQ(f0, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(f1, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1}));
}

TEST(GeneralNivel3Fotos, UnloadFreesAsTheSpriteBaseDoes) {
    GeneralNivel3 e(3);
    auto llenar = [](Elemento& s, int n) {
        for (int i = 0; i < n; i++) {
            Frame f;
            f.loadSurface(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0));
            s.addFrame(f);
        }
    };
    llenar(e, 3);
    llenar(*e.sombra, 1);
    llenar(*e.fuego0, 2);
    llenar(*e.fuego1, 2);
    e.unLoad();
    auto libres = [](Elemento& s) {
        std::vector<bool> v;
        for (Frame& f : s.listaFrames) v.push_back(f.surface == nullptr);
        return v;
    };
    // unLoad is expected to free body frames 0 and 1 and frame 0 of each fire, and nothing of the
    // shadow.
    EXPECT_EQ(libres(e), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(libres(*e.sombra), (std::vector<bool>{false}));
    EXPECT_EQ(libres(*e.fuego0), (std::vector<bool>{true, false}));
    EXPECT_EQ(libres(*e.fuego1), (std::vector<bool>{true, false}));
    // The test then unloads every frame itself, including those unLoad kept.
    for (Elemento* s : {static_cast<Elemento*>(&e), e.sombra, e.fuego0, e.fuego1})
        for (Frame& f : s->listaFrames) f.unLoad();
}

}  // namespace
