// The phase animations of a mission over the real data pack: the area each
// player fills, and the two halves of the screen at the end of the versus.
#include <gtest/gtest.h>

#include <string>

#include "Ayudas.h"
#include "ContadorSuperficies.h"
#include "Elemento.h"
#include "Juego.h"
#include "MisionReal.h"
#include "SDL_Animation.h"

using namespace misionReal;

namespace {

class AnimacionesFaseTest : public MisionRealTest {
protected:
    Uint32 pixel(int x, int y) { return ayudas::rgb(p->screen, x, y); }
    void pintar(Uint32 rgb) {
        SDL_FillRect(p->screen, nullptr, SDL_MapRGB(p->screen->format, rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF));
    }
};

// A play-area player leaves the HUD band as it was; a whole-screen player
// covers it. Each load makes a player that draws at once.
TEST_F(AnimacionesFaseTest, EachAnimationFillsItsOwnArea) {
    crearPantalla();
    struct Caso {
        int nivel;
        void (Pantalla::*cargar)();
        SDL_Animation* Pantalla::*jugador;
        bool pantallaEntera;
    };
    const Caso casos[] = {
        {0, &Pantalla::cargarIntro, &Pantalla::animacion, true},
        {1, &Pantalla::cargarIntro, &Pantalla::animacion, true},
        {1, &Pantalla::cargarVS, &Pantalla::animacion, false},
        {2, &Pantalla::cargarDiario, &Pantalla::animacionDiario, false},
        {3, &Pantalla::cargarDiario, &Pantalla::animacionDiario, true},
        {3, &Pantalla::cargarVS, &Pantalla::animacion, false},
    };
    const Uint32 marca = 0x12F034;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        p->juego->setNivel(c.nivel);
        const std::string salida = salidaDe([&] { (p->*c.cargar)(); });
        EXPECT_EQ(salida.find("Error"), std::string::npos) << salida;
        pintar(marca);
        comun::vaciarEventos();
        for (int i = 0; i < 3; i++) (p->*c.jugador)->DrawAnimation();
        EXPECT_EQ(pixel(630, 470) == marca, !c.pantallaEntera);
        EXPECT_NE(pixel(10, 470), marca) << "the play area is drawn";
    }
}

TEST_F(AnimacionesFaseTest, TheHalvesAreThePlayAreaAsItIsAndTakeThePlaceOfTheLastOnes) {
    crearPantalla();
    SDL_Rect arriba = {0, 0, 640, 240}, abajo = {0, 240, 640, 240}, hud = {520, 0, 120, 480};
    SDL_FillRect(p->screen, &arriba, SDL_MapRGB(p->screen->format, 200, 20, 20));
    SDL_FillRect(p->screen, &abajo, SDL_MapRGB(p->screen->format, 20, 20, 200));
    SDL_FillRect(p->screen, &hud, SDL_MapRGB(p->screen->format, 20, 200, 20));
    p->mitadArriba->setY(-200);
    p->mitadAbajo->setY(470);
    p->cargarMitadVersus();
    const long vivas = contadorSuperficies::vivas();
    p->cargarMitadVersus();
    EXPECT_EQ(contadorSuperficies::vivas(), vivas) << "the last halves are freed";
    SDL_Surface* a = p->mitadArriba->getSurface();
    SDL_Surface* b = p->mitadAbajo->getSurface();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->w, 520);
    EXPECT_EQ(a->h, 240);
    EXPECT_EQ(ayudas::rgb(a, 519, 0), 0xC81414u) << "no HUD in the half";
    EXPECT_EQ(ayudas::rgb(b, 0, 239), 0x1414C8u);
    EXPECT_EQ(p->mitadArriba->getY(), 0);
    EXPECT_EQ(p->mitadAbajo->getY(), 240);
    EXPECT_EQ(p->mitadArriba->dy, -15);
    EXPECT_EQ(p->mitadAbajo->dy, 15);
    // Drawn back where they rest, they show the same picture, opaque.
    SDL_FillRect(p->screen, nullptr, 0);
    p->mitadArriba->dibujar(p->screen);
    p->mitadAbajo->dibujar(p->screen);
    EXPECT_EQ(ayudas::rgb(p->screen, 100, 100), 0xC81414u);
    EXPECT_EQ(ayudas::rgb(p->screen, 100, 400), 0x1414C8u);
    EXPECT_EQ(ayudas::rgb(p->screen, 600, 100), 0u);
}

}  // namespace
