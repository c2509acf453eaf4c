// The pick-ups: where they start, drift, bounce, leave, and how each kind
// cycles through its own nine pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Agregador.h"
#include "MundoJugador.h"

namespace {

class AgregadorTest : public mundo::MundoJugador {
protected:
    void SetUp() override {
        MundoJugador::SetUp();
        // The 27 pictures shared by the pool, as the common load gives them.
        char entrada[32];
        for (const char* tipo : {"poder", "vida", "disparo"})
            for (int i = 0; i < 9; i++) {
                std::snprintf(entrada, sizeof entrada, "ag_%s_%d.zimp", tipo, i);
                Frame f;
                f.loadFromRAR("data/agregadores.zim", entrada);
                fotos.push_back(f);
            }
        for (const Frame& f : fotos) ag.addFrame(f);
        ag.iniciar();
    }
    void TearDown() override {
        for (Frame& f : fotos) f.unLoad();
        fotos.clear();
        MundoJugador::TearDown();
    }
    // The first seed whose first rand() % 360 is r.
    static unsigned semillaPara(int r) {
        for (unsigned s = 1;; s++) {
            std::srand(s);
            if (std::rand() % 360 == r) return s;
        }
    }

    std::vector<Frame> fotos;
    Agregador ag{27};
};

TEST_F(AgregadorTest, EveryPictureFitsTheBounce) {
    // Taller than 51 px, one entering from above would still be above y 5
    // at its first bounce test and flip there; 100 px or wider, it would
    // meet the right margin at once.
    for (int i = 0; i < 27; i++) {
        ASSERT_NE(fotos[size_t(i)].surface, nullptr) << i;
        EXPECT_LE(fotos[size_t(i)].surface->h, 51) << i;
        EXPECT_LT(fotos[size_t(i)].surface->w, 100) << i;
    }
}

TEST_F(AgregadorTest, ARandomStartJustAboveThePlayArea) {
    for (int r : {0, 100, 149, 150, 200, 359}) {
        std::srand(semillaPara(r));
        ag.posicionAleatoria();
        EXPECT_EQ(ag.x, std::max(r, 150)) << r;
        EXPECT_EQ(ag.y, -ag.getAlto()) << r;
    }
}

TEST_F(AgregadorTest, ResetLeavesThePictureAlone) {
    ag.setTipo(TipoAgregador::agVida);
    ag.selFrame(12);
    ag.setActivo(1);
    ag.setAgCiclos(250);
    ag.setAgDX(-4);
    ag.setAgDY(-4);
    ag.setAgX(400);
    ag.setAgY(300);
    EXPECT_EQ(ag.x, 400);
    EXPECT_EQ(ag.y, 300);
    ag.iniciar();
    EXPECT_EQ(ag.getActivo(), 0);
    EXPECT_EQ(ag.agCiclos, 0);
    EXPECT_EQ(ag.agDX, 4);
    EXPECT_EQ(ag.agDY, 4);
    EXPECT_GE(ag.x, 150);
    EXPECT_LE(ag.x, 359);
    EXPECT_EQ(ag.y, -ag.getAlto());
    EXPECT_EQ(ag.getActualFrame(), 12);
    EXPECT_EQ(ag.getTipo(), TipoAgregador::agVida);
}

TEST_F(AgregadorTest, EachKindCyclesThroughItsOwnPicturesEveryThirdCycle) {
    struct Caso {
        int tipo, foto, ciclos, despues;
    } casos[] = {
        {TipoAgregador::agPoder, 0, 3, 1},     {TipoAgregador::agPoder, 8, 3, 0},
        {TipoAgregador::agVida, 9, 6, 10},     {TipoAgregador::agVida, 17, 3, 9},
        {TipoAgregador::agDisparo, 26, 3, 18}, {TipoAgregador::agDisparo, 20, 0, 21},
        {TipoAgregador::agVida, 13, 4, 13},    {TipoAgregador::agDisparo, 20, 5, 20},
    };
    SDL_Surface* l = lienzo();
    for (const Caso& c : casos) {
        ag.setTipo(c.tipo);
        EXPECT_EQ(ag.getActualFrame(), c.tipo * 9) << c.tipo;
        ag.selFrame(c.foto);
        ag.setAgCiclos(c.ciclos);
        ag.dibujar(l);
        EXPECT_EQ(ag.getActualFrame(), c.despues) << c.tipo << " " << c.foto << " " << c.ciclos;
    }
}

TEST_F(AgregadorTest, NoKindShowsAPicturePastTheList) {
    ag.setTipo(TipoAgregador::agDisparo);
    ag.selFrame(26);
    ag.setTipo(TipoAgregador::ninguno);  // its first picture would be 27 of 27
    EXPECT_EQ(ag.getTipo(), TipoAgregador::ninguno);
    EXPECT_EQ(ag.getActualFrame(), 26);
    SDL_Surface* l = lienzo();
    for (int c = 0; c < 30; c++) {
        ag.setAgCiclos(3 * c);
        ag.dibujar(l);
        ASSERT_GE(ag.getActualFrame(), 0);
        ASSERT_LT(ag.getActualFrame(), 27);
    }
}

TEST_F(AgregadorTest, DrawnWholeAtItsTruncatedPlace) {
    ag.setTipo(TipoAgregador::agVida);
    ag.x = 120.8f;
    ag.y = 33.4f;
    ag.setAgCiclos(1);
    SDL_Surface* real = lienzo();
    ag.dibujar(real);
    SDL_Surface* esperado = lienzo();
    SDL_Rect lugar = {120, 33, 0, 0};
    SDL_BlitSurface(fotos[9].surface, nullptr, esperado, &lugar);
    EXPECT_TRUE(mismosPixeles(real, esperado));
}

// Bounce tests run from the 14th cycle to the 399th; the cycle given is the
// one before the move.
TEST_F(AgregadorTest, BouncesWithAFivePixelMarginOnlyInItsWindow) {
    ag.setTipo(TipoAgregador::agPoder);
    const int w = ag.getAncho(), h = ag.getAlto();
    struct Caso {
        const char* nombre;
        int ciclos;
        float x, y;
        int dx, dy;
        int dxDespues, dyDespues;
    } casos[] = {
        {"izquierda", 20, 8, 200, -4, 4, 4, 4},
        {"izquierda en el margen", 20, 9, 200, -4, 4, -4, 4},
        {"derecha", 20, float(515 - w - 4), 200, 4, 4, -4, 4},
        {"derecha antes del margen", 20, float(515 - w - 5), 200, 4, 4, 4, 4},
        {"arriba", 20, 200, 8, 4, -4, 4, 4},
        {"abajo", 20, 200, float(475 - h - 4), 4, 4, 4, -4},
        {"esquina", 20, 8, float(475 - h - 4), -4, 4, 4, -4},
        {"ciclo 13: aun no", 12, 8, 200, -4, 4, -4, 4},
        {"ciclo 14: el primero", 13, 8, 200, -4, 4, 4, 4},
        {"ciclo 399: el ultimo", 398, 8, 200, -4, 4, 4, 4},
        {"ciclo 400: ya no", 399, 8, 200, -4, 4, -4, 4},
    };
    for (const Caso& c : casos) {
        ag.setActivo(1);
        ag.setAgCiclos(c.ciclos);
        ag.x = c.x;
        ag.y = c.y;
        ag.setAgDX(c.dx);
        ag.setAgDY(c.dy);
        ag.mover();
        EXPECT_EQ(ag.x, c.x + c.dx) << c.nombre;  // the move comes first
        EXPECT_EQ(ag.y, c.y + c.dy) << c.nombre;
        EXPECT_EQ(ag.agDX, c.dxDespues) << c.nombre;
        EXPECT_EQ(ag.agDY, c.dyDespues) << c.nombre;
        EXPECT_EQ(ag.getActivo(), 1) << c.nombre;
    }
}

TEST_F(AgregadorTest, DriftsInBouncesInsideAndLeavesAfterItsTime) {
    std::srand(7);
    ag.iniciar();
    ag.setTipo(TipoAgregador::agDisparo);
    ag.setActivo(1);
    const float x0 = ag.x, y0 = ag.y;
    const int w = ag.getAncho(), h = ag.getAlto();
    for (int ciclo = 1; ciclo <= 13; ciclo++) {
        ag.mover();
        ASSERT_EQ(ag.x, x0 + 4 * ciclo);
        ASSERT_EQ(ag.y, y0 + 4 * ciclo);
    }
    for (int ciclo = 14; ciclo <= 399; ciclo++) {
        ag.mover();
        // Inside the margins, give or take the step that crossed them.
        ASSERT_GE(ag.x, 5 - 4) << ciclo;
        ASSERT_LE(ag.x, 515 - w + 4) << ciclo;
        ASSERT_GE(ag.y, 5 - 4) << ciclo;
        ASSERT_LE(ag.y, 475 - h + 4) << ciclo;
        ASSERT_EQ(ag.getActivo(), 1);
    }
    // Then straight on until the first cycle past the limits.
    const int dx = ag.agDX, dy = ag.agDY;
    int ciclos = 399;
    while (ag.getActivo() && ciclos < 1000) {
        const float x = ag.x, y = ag.y;
        ag.mover();
        ciclos++;
        if (!ag.getActivo()) break;
        ASSERT_EQ(ag.x, x + dx);
        ASSERT_EQ(ag.y, y + dy);
        ASSERT_FALSE(ag.fueraLimitesDePantalla()) << ciclos;
    }
    EXPECT_EQ(ag.getActivo(), 0);
    EXPECT_GT(ciclos, 400);
    // Back in the pool, ready above the play area.
    EXPECT_EQ(ag.agCiclos, 0);
    EXPECT_EQ(ag.agDX, 4);
    EXPECT_EQ(ag.agDY, 4);
    EXPECT_EQ(ag.y, -h);
    EXPECT_GE(ag.x, 150);
}

TEST_F(AgregadorTest, ADropNearTheTopJittersUntilItsTimeRunsOut) {
    // Dropped 50 px above a hero near the top, it bounces from its next move
    // without being put back inside: it stays caught at the edge.
    ag.setTipo(TipoAgregador::agPoder);
    ag.setAgX(200);
    ag.setAgY(2);
    ag.setAgDX(4);
    ag.setAgDY(-4);
    ag.setAgCiclos(13);
    ag.setActivo(1);
    for (int ciclo = 14; ciclo <= 399; ciclo++) {
        ag.mover();
        ASSERT_TRUE(ag.y == -2 || ag.y == 2) << ciclo << " y " << ag.y;
    }
    const float y = ag.y;
    ag.mover();
    ag.mover();
    EXPECT_EQ(std::abs(ag.y - y), 8);  // free again, it flies off
}

}  // namespace
