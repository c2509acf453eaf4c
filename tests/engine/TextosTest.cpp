// Rendered texts: paragraphs of lines, their alignment and background, the
// stop text, and the develop writer.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "Escena.h"

using namespace escena;

namespace {


// Adds a 20-point font from fuenteVera to the scene setup, so tests can measure with SDL_ttf what
// the scene should produce at that size.
class TextosTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        // TTF_Init returns 0 on success; a failed init or a failed open both leave fuente null,
        // and the assertion ends the test.
        fuente = TTF_Init() == 0 ? TTF_OpenFont(fuenteVera, 20) : nullptr;
        ASSERT_NE(fuente, nullptr);
    }
    void TearDown() override {
        TTF_CloseFont(fuente);
        TTF_Quit();
        EscenaTest::TearDown();
    }
    int ancho(const char* texto) {
        int w = 0, h = 0;
        TTF_SizeUTF8(fuente, texto, &w, &h);
        return w;
    }
    TTF_Font* fuente = nullptr;
};

// One white size-20 text on blue, shown from cycle 0 to 50 starting at (100, 100); extra is
// spliced in as raw attributes of the data element.
std::string texto(const char* nombre, const char* t, const char* extra = "") {
    return std::string("<object name=\"") + nombre + "\" type=\"text\"><data text=\"" + t +
           "\" font-ttf=\"$fuente$\" font-size=\"20\" fgR=\"255\" fgG=\"255\" fgB=\"255\" bgR=\"0\" bgG=\"0\" "
           "bgB=\"255\" " + extra + "/><motion><cycle begin=\"0\" end=\"50\"/><coord-begin x=\"100\" y=\"100\"/>"
           "</motion></object>";
}

// A '|' splits lines: the paragraph is as wide as its widest line, and each line takes the font
// height plus the separate-line gap, so two lines give 2 * (alto + 5).
TEST_F(TextosTest, ParagraphSizeAndLineAlignment) {
    const int alto = TTF_FontHeight(fuente);
    auto a = cargar("<a>" + texto("dos", "Zambomelon|al rescate", "separate-line=\"5\" text-align=\"center\"") +
                    texto("uno", "Hola") + "</a>");
    Objeto* dos = a->objetos[0];
    EXPECT_EQ(dos->getAncho(), std::max(ancho("Zambomelon"), ancho("al rescate")));
    EXPECT_EQ(dos->getAlto(), 2 * (alto + 5));
    EXPECT_EQ(a->objetos[1]->getAncho(), ancho("Hola"));
    EXPECT_EQ(a->objetos[1]->getAlto(), alto);

    // The narrower line lies at W / 2 - w / 2 on the second row.
    SDL_Surface* linea = a->surfaceLinea(fuenteVera, 20, "al rescate", 0, 255, 255, 255, 0, 0, 255);
    ASSERT_NE(linea, nullptr);
    SDL_Surface* parrafo = dos->getSuperficie(0);
    // For example, a 120 px paragraph and a 90 px line give x0 = 60 - 45 = 15; y0 skips the first
    // row and its 5 px gap.
    int x0 = dos->getAncho() / 2 - linea->w / 2, y0 = alto + 5;
    int iguales = 0, distintos = 0;
    for (int y = 0; y < linea->h; y++)
        for (int x = 0; x < linea->w; x++) {
            Uint8 r, g, b;
            SDL_GetRGB(Objeto::SDL_GetPixel(linea, x, y), linea->format, &r, &g, &b);
            (rgb(parrafo, x0 + x, y0 + y) == RGB{r, g, b} ? iguales : distintos)++;
        }
    EXPECT_EQ(distintos, 0) << iguales;
    SDL_FreeSurface(linea);
}

// One line shows its blue box unless background-transparent is set; several lines never do; the
// white text shows in every case.
TEST_F(TextosTest, BackgroundBoxOfOneLineButNeverOfSeveral) {
    struct {
        const char* texto;
        const char* extra;
        bool caja;
    } casos[] = {
        {"Hola", "", true},
        {"Hola", "background-transparent=\"true\"", false},
        {"Hola|mundo", "", false},
    };
    for (const auto& c : casos) {
        auto a = cargar(std::string("<a>") + texto("t", c.texto, c.extra) + "</a>");
        a->DrawAnimation();
        a->DrawAnimation();
        EXPECT_EQ(hayColor(pantalla, azul, 0), c.caja) << c.texto << " " << c.extra;
        EXPECT_TRUE(hayColor(pantalla, blanco, 0)) << c.texto;
        EXPECT_EQ(caja(pantalla, blanco, 250).x >= 100, true);
    }
}

// None of these has a non-empty line: the loader's output must begin with the error, and no object
// is made.
TEST_F(TextosTest, EmptyTextsMakeNothing) {
    for (const char* t : {"", "|", "|||"}) {
        std::unique_ptr<SDL_Animation> a;
        // The pointer is declared outside the lambda so the loaded animation outlives the output
        // capture.
        std::string salida = salidaDe([&] { a = cargar(std::string("<a>") + texto("vacio", t) + "</a>"); });
        EXPECT_EQ(salida.find("El parrafo del elemento vacio no puede estar vacío\n"), 0u) << "'" << t << "' " << salida;
        EXPECT_TRUE(a->objetos.empty());
    }
}

TEST_F(TextosTest, StopTextsAndTextPositions) {
    auto a = cargar("<a><control><text-stop text=\"Primero\" font-ttf=\"$fuente$\" font-size=\"10\"/></control>"
                    "<control><text-stop text=\"Segundo mas largo\" font-ttf=\"$fuente$\" font-size=\"10\" x=\"7\"/>"
                    "</control></a>");
    // The later text-stop replaces the earlier one, leaving x 7 and the size-10 width of its
    // string.
    ASSERT_NE(a->textoStop, nullptr);
    EXPECT_FLOAT_EQ(a->textoStop->getX(), 7);
    // Measured with its own 10-point font, since the fixture's font is 20 points.
    TTF_Font* f10 = TTF_OpenFont(fuenteVera, 10);
    int w = 0, h = 0;
    TTF_SizeUTF8(f10, "Segundo mas largo", &w, &h);
    TTF_CloseFont(f10);
    EXPECT_EQ(a->textoStop->getAncho(), w) << "the second replaces the first";

    a->crearTexto("suelto", "Pulsa ñ", 12, fuenteVera, 0, 0, 0, 300, 200, 255, 255, 255, 0, 0, 0);
    ASSERT_EQ(a->objetos.size(), 1u);
    EXPECT_FLOAT_EQ(a->objetos[0]->getX(), 0) << "a text object's x and y come from its segments";
    EXPECT_GT(a->objetos[0]->getAncho(), 0);
}

// Nothing is drawn until a develop font is set; then align and valign 0 keep the text right of and
// below (320, 240), 1 and 2 start it left of and above the anchor, and align 2 also ends it by x
// 320.
TEST_F(TextosTest, DevelopWriterAnchors) {
    SDL_Animation a(pantalla, 640, 480);
    SDL_FillRect(pantalla, nullptr, 0);
    a.escribirTexto(pantalla, 0, 0, 12, "nada", 255, 255, 255, 0, 0, 0, 10, 10);
    EXPECT_FALSE(hayColor(pantalla, blanco, 0)) << "without a develop font nothing is written";
    a.setFuenteTTFParaDevelop(fuenteVera);
    struct {
        int align, valign;
        bool izquierda, arriba;
    } casos[] = {{0, 0, false, false}, {1, 1, true, true}, {2, 2, true, true}};
    for (const auto& c : casos) {
        SDL_FillRect(pantalla, nullptr, 0);
        a.escribirTexto(pantalla, c.align, c.valign, 20, "Hola", 255, 255, 255, 0, 0, 0, 320, 240);
        SDL_Rect r = caja(pantalla, blanco, 60);
        EXPECT_EQ(r.x < 320, c.izquierda) << c.align;
        EXPECT_EQ(r.y < 240, c.arriba) << c.valign;
        if (c.align == 2) {
            EXPECT_LE(r.x + r.w, 320);
        }
    }
}

}  // namespace
