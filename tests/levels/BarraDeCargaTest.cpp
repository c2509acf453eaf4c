// The loading bar: its width at each step of each loading screen, the end
// cap, and a progress past the total.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "Ayudas.h"
#include "BarraDeCarga.h"

namespace {

// Links DATA_DIR as "data" inside a temporary directory that serves as the working directory,
// opens a 640x480 32-bit software screen and builds a bar whose total is 13; teardown frees the
// bar before SDL_Quit and releases the working directory last.
class BarraDeCargaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(symlink(DATA_DIR, (dir.ruta() + "/data").c_str()), 0);
        cd.reset(new ayudas::CarpetaDeTrabajo(dir.ruta()));
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        pantalla = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
        ASSERT_NE(pantalla, nullptr);
        barra.reset(new BarraDeCarga(pantalla, 13, 320, 304));
    }
    void TearDown() override {
        barra.reset();
        SDL_Quit();
        cd.reset();
    }
    // The bar drawn over black: what it covers of the screen.
    std::vector<Uint8> dibujo() {
        SDL_FillRect(pantalla, nullptr, 0);
        barra->dibujar(pantalla);
        const Uint8* p = static_cast<const Uint8*>(pantalla->pixels);
        return std::vector<Uint8>(p, p + pantalla->pitch * pantalla->h);
    }

    ayudas::DirectorioTemporal dir;
    std::unique_ptr<ayudas::CarpetaDeTrabajo> cd;
    SDL_Surface* pantalla = nullptr;
    std::unique_ptr<BarraDeCarga> barra;
};

TEST_F(BarraDeCargaTest, EachLoadingScreenFillsTheBarStepByStep) {
    ASSERT_NE(barra->getSurface(), nullptr);
    // The full width, the 210 that every loading screen ends on.
    EXPECT_EQ(barra->getAncho(), 210);
    struct Pantalla {
        int total, pasos;
        std::vector<int> anchos;
    };
    // Each width is 210 * carga / total truncated, with carga starting at 1 and raised before each
    // draw: 210 * 2 / 13 = 32 first, and the 13th step reaches 210 * 14 / 13 = 226, past full.
    const Pantalla pantallas[] = {
        {13, 13, {32, 48, 64, 80, 96, 113, 129, 145, 161, 177, 193, 210, 226}},  // the common load
        {2, 1, {210}},                                                          // the how-to-play
        {5, 4, {84, 126, 168, 210}},                                            // missions 1 and 2
        {6, 5, {70, 105, 140, 175, 210}},                                       // mission 3
    };
    for (const Pantalla& c : pantallas) {
        barra->setTotalCarga(c.total);
        barra->setPosicion(320, 400);
        for (int paso = 0; paso < c.pasos; paso++) {
            barra->actualizarCarga();
            barra->dibujar(pantalla);
            SCOPED_TRACE(c.total);
            EXPECT_EQ(barra->rectOrigen.w, c.anchos[size_t(paso)]) << paso;
            // The end cap touches the bar's end until the bar is full.
            if (barra->carga < barra->totalCarga) {
                EXPECT_EQ(barra->finBarra->getX(), 215 + c.anchos[size_t(paso)]);
            }
        }
    }
}

TEST_F(BarraDeCargaTest, AFullBarHasNoEndCapAndAProgressPastItDrawsNoMore) {
    barra->setPosicion(320, 400);
    // 215 = 320 - 210 / 2: the bar is centred on the given x.
    EXPECT_EQ(barra->rectDestino.x, 215);
    EXPECT_EQ(barra->rectDestino.y, 392);
    EXPECT_EQ(barra->borde->getX(), 320);
    EXPECT_EQ(barra->finBarra->getY(), 400);

    // As made: progress 1 of 13, the cap 16 px in.
    barra->dibujar(pantalla);
    // 16 = 210 * 1 / 13, truncated.
    EXPECT_EQ(barra->rectOrigen.w, 16);
    EXPECT_EQ(barra->finBarra->getX(), 215 + 16);

    // carga is set directly to compare the draws one step short of the total, at it, and past it.
    barra->carga = 12;
    const std::vector<Uint8> casi = dibujo();
    barra->carga = 13;
    const std::vector<Uint8> lleno = dibujo();
    barra->carga = 14;
    const std::vector<Uint8> pasado = dibujo();
    EXPECT_NE(casi, lleno) << "the last step still shows";
    EXPECT_EQ(pasado, lleno) << "past the total: the whole bar and no cap, as when full";

    barra->setTotalCarga(5);
    EXPECT_EQ(barra->carga, 1) << "a new loading screen starts over";
}

}  // namespace
