// Text rendering, placed by the box of the pixels it draws, and the joystick.
#include <gtest/gtest.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <string>

#include "Ayudas.h"
#include "Colores.h"
#include "Elemento.h"
#include "Fuente.h"
#include "Joystick.h"

using namespace ayudas;

namespace {

using namespace colores;

class FuenteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fonts are looked up under data/ by a relative path (see the missing-font test's
        // message), so this folder must sit in the directory cd_ was given; cd_ is built before
        // SetUp runs because members are constructed in declaration order.
        mkdir((dir_.ruta() + "/data").c_str(), 0755);
        // There are three sources, and source i becomes font i, so Fuente::numFuentes must not
        // exceed three. An unreadable source fails the setup and names the path.
        const char* origen[] = {"/usr/share/fonts/truetype/ttf-bitstream-vera/VeraBd.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        for (int i = 0; i < Fuente::numFuentes; i++) {
            const std::string bytes = leer(origen[i]);
            ASSERT_FALSE(bytes.empty()) << origen[i];
            escribir(dir_.ruta() + "/" + Fuente::archivoFuente(i), bytes);
        }
        // With every font file in place, starting the fonts must print nothing.
        EXPECT_EQ(salidaDe([&] { fuente_.initFuente(); }), "");
        destino_ = lamina(32, 480, 200, azul, {0, 0, 0, 0}, 0);
    }
    // The fonts are unloaded before TTF_Quit so that they are closed while the library is still
    // running.
    void TearDown() override {
        SDL_FreeSurface(destino_);
        fuente_.unLoadFuente();
        TTF_Quit();
    }
    // Repaints the whole target blue, whatever clip a test has set. The clip is saved, cleared for
    // the fill and put back; otherwise ink from an earlier draw outside a 30-pixel clip would stay
    // and widen the next ink box.
    void limpiar() {
        SDL_Rect clip;
        SDL_GetClipRect(destino_, &clip);
        SDL_SetClipRect(destino_, nullptr);
        SDL_FillRect(destino_, nullptr, SDL_MapRGB(destino_->format, 0, 0, 255));
        SDL_SetClipRect(destino_, &clip);
    }
    // Draws white on black and gives the box of what reached the target.
    SDL_Rect dibujar(const char* texto, int align, int valign, int x, int y, int tipo = TipoFuente::gilgon) {
        // Clearing first makes the returned box cover only this call's ink.
        limpiar();
        fuente_.escribirTexto(destino_, tipo, align, valign, 24, texto, 255, 255, 255, 0, 0, 0, x, y);
        return cajaDeTinta(destino_, azul);
    }

    // dir_ is declared before cd_ so that the directory exists when cd_ is built from its path.
    DirectorioTemporal dir_;
    CarpetaDeTrabajo cd_{dir_.ruta()};
    Fuente fuente_;
    SDL_Surface* destino_ = nullptr;
};

// The size of the rendered surface gives the offsets that each anchor should add to the left/top
// ink box. For example, centred at x = 240 the ink should start at base.x + 240 - w/2. The pair
// {7, -3} is no known anchor and is expected to place the text as left/top.
TEST_F(FuenteTest, AnchorsPlaceTheText) {
    const char* texto = "Zambomel\xC3\xB3n";
    SDL_Surface* s = fuente_.escribirTexto(TipoFuente::gilgon, 24, texto, 255, 255, 255, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    const SDL_Rect base = dibujar(texto, Align::alignIzquierda, VAlign::vAlignArriba, 0, 0);
    ASSERT_GT(base.w, 0);
    struct Caso {
        int align, valign, dx, dy;
    } casos[] = {
        {Align::alignIzquierda, VAlign::vAlignArriba, 0, 0}, {Align::alignCentro, VAlign::vAlignArriba, -w / 2, 0},
        {Align::alignDerecha, VAlign::vAlignArriba, -w, 0},  {Align::alignIzquierda, VAlign::vAlignCentro, 0, -h / 2},
        {Align::alignDerecha, VAlign::vAlignAbajo, -w, -h},  {7, -3, 0, 0},
    };
    for (const Caso& c : casos) {
        const SDL_Rect r = dibujar(texto, c.align, c.valign, 240, 100);
        EXPECT_EQ(r.x, base.x + 240 + c.dx) << c.align << "/" << c.valign;
        EXPECT_EQ(r.y, base.y + 100 + c.dy) << c.align << "/" << c.valign;
        EXPECT_EQ(r.w, base.w);
        EXPECT_EQ(r.h, base.h);
    }
    // Right-aligned at the right edge of the target: the ink ends inside it.
    const SDL_Rect r = dibujar(texto, Align::alignDerecha, VAlign::vAlignArriba, 480, 0);
    // Drawing right-aligned at x = 480 should end the ink at or within four pixels of the target's
    // right edge.
    EXPECT_LE(r.x + r.w, 480);
    EXPECT_GT(r.x + r.w, 480 - 4);
}

// The text's black background must not reach the target: no pure-black pixel may be left, and more
// than 20 white ones must be.
TEST_F(FuenteTest, TheBackgroundIsKeyedOutAndTheClipRespected) {
    dibujar("Hola", Align::alignIzquierda, VAlign::vAlignArriba, 10, 10);
    int blancos = 0, negros = 0;
    for (int y = 0; y < destino_->h; y++)
        for (int x = 0; x < destino_->w; x++) {
            const Uint32 p = rgb(destino_, x, y);
            blancos += p == 0xFFFFFF;
            negros += p == 0;  // the background colour
        }
    EXPECT_GT(blancos, 20);
    EXPECT_EQ(negros, 0);

    SDL_Rect clip = {0, 0, 30, 200};
    SDL_SetClipRect(destino_, &clip);
    const SDL_Rect r = dibujar("Hola", Align::alignIzquierda, VAlign::vAlignArriba, 10, 10);
    EXPECT_LE(r.x + r.w, 30);
    // Colour components are taken by their low 8 bits.
    SDL_SetClipRect(destino_, nullptr);
    limpiar();
    // Components are passed as 511, 511, -1 for the text and 256, 512, 0 for the background. Their
    // low bytes are 255, 255, 255 and 0, 0, 0, the same as the plain white-on-black call, so the
    // ink must start at the same x and have the same width.
    fuente_.escribirTexto(destino_, 0, 0, 0, 24, "Hola", 255 + 256, 511, -1, 256, 512, 0, 10, 10);
    const SDL_Rect otra = cajaDeTinta(destino_, azul);
    SDL_Rect normal = dibujar("Hola", 0, 0, 10, 10);
    EXPECT_EQ(otra.x, normal.x);
    EXPECT_EQ(otra.w, normal.w);
}

// Both overloads, the one that draws on a target and the one that returns a surface, are checked.
// Empty or null text must draw nothing and print nothing, while a font number outside the valid
// range prints the unknown-font line.
TEST_F(FuenteTest, NothingToDraw) {
    struct Caso {
        const char* que;
        const char* texto;
        int tipo;
        std::string salida;
    } casos[] = {
        {"empty text", "", TipoFuente::gilgon, ""},
        {"null text", nullptr, TipoFuente::gilgon, ""},
        {"font number above", "Hola", 3, "Fuente desconocida: 3\n"},
        {"font number below", "Hola", -1, "Fuente desconocida: -1\n"},
    };
    for (const Caso& c : casos) {
        SDL_Rect r;
        EXPECT_EQ(salidaDe([&] { r = dibujar(c.texto, 0, 0, 10, 10, c.tipo); }), c.salida) << c.que;
        EXPECT_EQ(r.w, 0) << c.que;
        SDL_Surface* s = nullptr;
        EXPECT_EQ(salidaDe([&] { s = fuente_.escribirTexto(c.tipo, 24, c.texto, 255, 255, 255, 0, 0, 0); }), c.salida);
        EXPECT_EQ(s, nullptr) << c.que;
    }
    // A null target must simply return.
    fuente_.escribirTexto(nullptr, 0, 0, 0, 24, "Hola", 255, 255, 255, 0, 0, 0, 0, 0);
}

// The file is removed after initFuente has succeeded, yet the failure shows when drawing, so each
// font file is opened at draw time; the other fonts are unaffected.
TEST_F(FuenteTest, AMissingFontFileDrawsNothing) {
    std::remove("data/gilgon__.zttf");
    SDL_Rect r;
    EXPECT_EQ(salidaDe([&] { r = dibujar("Hola", 0, 0, 10, 10); }), "No se cargo la fuente: data/gilgon__.zttf\n");
    EXPECT_EQ(r.w, 0);
    // The other fonts are still there.
    EXPECT_GT(dibujar("Hola", 0, 0, 10, 10, TipoFuente::toontime).w, 0);
    EXPECT_GT(dibujar("Hola", 0, 0, 10, 10, TipoFuente::kmkdspb).w, 0);
}

// Drawing with TrueType shut down reports the same load failure as a missing file.
TEST_F(FuenteTest, WithoutTrueTypeStarted) {
    TTF_Quit();
    SDL_Rect r;
    EXPECT_EQ(salidaDe([&] { r = dibujar("Hola", 0, 0, 10, 10); }), "No se cargo la fuente: data/gilgon__.zttf\n");
    EXPECT_EQ(r.w, 0);
}

// In this text '|' ends a line and "||" leaves an empty one. Line k is drawn at y = 100 + 20k and
// must match, pixel for pixel, four separate centred calls.
TEST_F(FuenteTest, ParagraphLinesGoDownByTheLineSpacing) {
    char texto[] = "Uno|Dos||Tres";
    limpiar();
    fuente_.escribirParrafo(destino_, 0, Align::alignCentro, 0, 16, texto, 255, 255, 255, 0, 0, 0, 160, 100, 20);
    EXPECT_STREQ(texto, "Uno|Dos||Tres");  // the caller's text is left alone
    SDL_Surface* esperado = lamina(32, 480, 200, azul, {0, 0, 0, 0}, 0);
    const char* lineas[] = {"Uno", "Dos", "", "Tres"};
    for (int k = 0; k < 4; k++)
        fuente_.escribirTexto(esperado, 0, Align::alignCentro, 0, 16, lineas[k], 255, 255, 255, 0, 0, 0, 160,
                              100 + 20 * k);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 480; x++) ASSERT_EQ(rgb(destino_, x, y), rgb(esperado, x, y)) << x << "," << y;
    const SDL_Rect r = cajaDeTinta(destino_, azul);
    // Ink reaching below y = 160 shows that the fourth line, after the empty one, was drawn.
    EXPECT_GE(r.y, 100);
    EXPECT_GT(r.y + r.h, 160);
    SDL_FreeSurface(esperado);
    limpiar();
    fuente_.escribirParrafo(destino_, 0, 0, 0, 16, "", 255, 255, 255, 0, 0, 0, 0, 0, 20);
    EXPECT_EQ(cajaDeTinta(destino_, azul).w, 0);
}

TEST(Joystick, WithoutAJoystickNoButtonIsHeld) {
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0);
    // The test needs a machine with no joystick attached; with one attached it stops at this
    // assertion.
    ASSERT_EQ(SDL_NumJoysticks(), 0);
    Joystick j;
    j.initJoystick();
    EXPECT_EQ(j.joystick, nullptr);
    for (int b : {BotonJoystick::botonDisparo, BotonJoystick::botonSelPoder, BotonJoystick::botonPoder,
                  BotonJoystick::botonIntercom})
        EXPECT_EQ(j.comprobarBotonJoystick(b), 0);
    j.unLoadJoystick();
    SDL_Quit();
}

}  // namespace
