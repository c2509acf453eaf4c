// The boss life bar: its width for the life left, where its label, frame
// and bar go, and its label picture.
#include <gtest/gtest.h>

#include "Ayudas.h"
#include "BarraVidaEnemigo.h"
#include "Elemento.h"
#include "MundoJefes.h"

using jefes::MundoJefes;

namespace {

class BarraVidaTest : public MundoJefes {};

struct Ancho {
    int total, vida, ancho;
};

// Width is vida * 60 / total, truncated and held in 0..60: 219 of 220 gives 13140 / 220 = 59.7, so
// 59; 65 of 130 gives 30. A total of 0 or below is raised to at least 1, so any positive life then
// fills the bar.
TEST_F(BarraVidaTest, WidthIsTheTruncatedShareOfSixtyClampedToTheBar) {
    const Ancho casos[] = {
        {220, 220, 60}, {220, 219, 59}, {220, 4, 1}, {220, 3, 0}, {220, 0, 0},
        {130, 65, 30},  {220, -7, 0},   {100, 250, 60}, {0, 0, 0}, {0, 5, 60}, {-4, 2, 60},
    };
    BarraVidaEnemigo barra(pantalla, "Cangrejo", 220, 460, 20);
    for (const Ancho& c : casos) {
        barra.setTotalVida(c.total);
        barra.actualizarVida(c.vida);
        EXPECT_EQ(barra.anchoVida(), c.ancho) << c.vida << " de " << c.total;
        EXPECT_GE(barra.totalVida, 1) << "a total of 0 would divide by zero";
        barra.dibujar(lienzo());
        // The clip rectangle carries the same width, so the bar picture is cut from the right, not
        // scaled.
        EXPECT_EQ(barra.recorte.w, c.ancho);
    }
}

TEST_F(BarraVidaTest, SetTotalFillsTheBar) {
    BarraVidaEnemigo barra(pantalla, "Baco", 220, 460, 15);
    barra.actualizarVida(10);
    // Setting the total also refills life to it, so the earlier 10 no longer counts.
    barra.setTotalVida(130);
    EXPECT_EQ(barra.vida, 130);
    EXPECT_EQ(barra.anchoVida(), 60);
}

TEST_F(BarraVidaTest, LabelEndsFivePixelsLeftOfTheBarOnItsLineAndTheBarShrinksFromTheRight) {
    const int x = 300, y = 100;
    BarraVidaEnemigo barra(pantalla, "Hercules", 220, x, y);
    ASSERT_NE(barra.etiqueta->getSurface(), nullptr);
    ASSERT_NE(barra.imagenBarra, nullptr);
    EXPECT_EQ(barra.imagenBarra->w, 60);
    EXPECT_EQ(barra.imagenBarra->h, 8);

    SDL_Surface* s = lienzo();
    barra.etiqueta->dibujar(s);
    const SDL_Rect letras = ayudas::cajaDeTinta(s, 0);
    // The bar starts at x - 30 with a 5 pixel gap, so the label's ink must end within 2 pixels
    // left of x - 35, with its middle within 2 pixels of y.
    EXPECT_LE(letras.x + letras.w, x - 35);
    EXPECT_GE(letras.x + letras.w, x - 35 - 2) << "the label's right edge is on x - 35";
    EXPECT_NEAR(letras.y + letras.h / 2, y, 2);

    // The frame alone, then with a full and a half bar: the half bar
    // leaves the right half of the bar's place as the frame drew it.
    s = lienzo();
    barra.limite->dibujar(s);
    std::vector<Uint32> marco;
    // One row of the frame across the bar's 60 pixels, from its left edge at x - 30.
    for (int i = 0; i < 60; i++) marco.push_back(ayudas::rgb(s, x - 30 + i, y));
    // 110 of 220 gives 30 pixels, exactly the left half.
    barra.actualizarVida(110);
    barra.dibujar(s);
    int distintosIzquierda = 0, iguales = 0;
    for (int i = 0; i < 60; i++) {
        const Uint32 p = ayudas::rgb(s, x - 30 + i, y);
        // More than 20 of 30 rather than all, since some bar pixels may match the frame's colour.
        if (i < 30) distintosIzquierda += p != marco[i];
        if (i >= 30) iguales += p == marco[i];
    }
    EXPECT_GT(distintosIzquierda, 20) << "the bar covers its left half";
    EXPECT_EQ(iguales, 30) << "and nothing of its right half";
    jefes::guardarFoto(s, "barra_vida");
}

TEST_F(BarraVidaTest, SetPosicionMovesTheBarAlone) {
    BarraVidaEnemigo barra(pantalla, "Pulpo", 220, 460, 20);
    barra.setPosicion(100, 200);
    // setPosicion(100, 200) puts the 60 x 8 bar 30 left and 4 up, centring it on the point; frame
    // and label keep the constructor's 460 and 460 - 35.
    EXPECT_EQ(barra.posicionBarra.x, 70);
    EXPECT_EQ(barra.posicionBarra.y, 196);
    EXPECT_EQ(barra.limite->getX(), 460);
    EXPECT_EQ(barra.etiqueta->getX(), 425);
}

TEST_F(BarraVidaTest, LabelIsYellowOnABlackOutlineOverAKeyedGround) {
    SDL_Surface* texto = BarraVidaEnemigo::crearTextoConSombra(pantalla, "Neptuno");
    ASSERT_NE(texto, nullptr);
    EXPECT_TRUE(texto->flags & SDL_SRCCOLORKEY);
    // The corner pixel is the keyed ground; yellow is counted exactly, and the outline as any
    // pixel with every channel under 48.
    EXPECT_EQ(ayudas::rgb(texto, 0, 0), 0xF0F0F0u) << "the keyed ground";
    int amarillos = 0, negros = 0;
    for (int y = 0; y < texto->h; y++)
        for (int x = 0; x < texto->w; x++) {
            const Uint32 p = ayudas::rgb(texto, x, y);
            amarillos += p == 0xFFE617;
            negros += (p >> 16) < 48 && ((p >> 8) & 0xFF) < 48 && (p & 0xFF) < 48;
        }
    EXPECT_GT(amarillos, 20);
    EXPECT_GT(negros, 20) << "the outline";
    SDL_FreeSurface(texto);
    // Empty text gives no surface.
    EXPECT_EQ(BarraVidaEnemigo::crearTextoConSombra(pantalla, ""), nullptr);
}

}  // namespace
