// Backgrounds (timed fill colours and pictures) and foregrounds (layers over
// the objects with their window and effects).
#include <gtest/gtest.h>

#include "Escena.h"

using namespace escena;

namespace {


// As a vector, a mismatched rectangle prints all four fields in EXPECT_EQ.
std::vector<int> xywhDe(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

class FondosTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        // The left 50 columns are red and the rest are green. The surface is freed once bmp has
        // encoded it.
        SDL_Surface* mitad = lamina(100, 100, 0x00FF00, SDL_Rect{0, 0, 50, 100}, 0xFF0000);
        archivo("t.zin", {{"rojo.zimp", bmpSolido(100, 100, 255, 0, 0)},
                          {"verde.zimp", bmpSolido(100, 100, 0, 255, 0)},
                          {"peque.zimp", bmpSolido(40, 30, 0, 0, 255)},
                          {"mitad.zimp", bmp(mitad)},
                          {"capa.zimp", bmpSolido(40, 40, 0, 0, 255)}});
        SDL_FreeSurface(mitad);
        // capa is in the archive as capa.zimp and on disk as capa.bmp.
        escribir("capa.bmp", bmpSolido(40, 40, 0, 0, 255));
    }

    // An object that holds only backgrounds, and nothing else.
    static std::string fondos(const std::string& entradas, const std::string& ajustes = "") {
        // An animation-type object whose body is given entirely by entradas.
        return "<a>" + ajustes + "<object name=\"f\" type=\"animation\">" + entradas + "</object></a>";
    }
};

TEST_F(FondosTest, OfTheEntriesDueTheLastListedDecides) {
    const std::string entradas =
        "<background cycle=\"0\" file=\"rojo.zimp\" position=\"top-left\" red=\"0\" green=\"0\" blue=\"255\"/>"
        "<background cycle=\"100\" red=\"255\" green=\"255\" blue=\"0\"/>"
        "<background cycle=\"50\" file=\"verde.zimp\" red=\"255\" green=\"0\" blue=\"0\"/>";
    struct {
        int ciclo;
        RGB esquina, centro;
    } casos[] = {
        {10, rojo, azul},   // the first entry: its picture at the top-left, its colour elsewhere
        {60, rojo, verde},  // the third: its centred picture and red fill
        {120, rojo, verde}, // all due: the third still decides, not the colour-only one
    };
    for (const auto& c : casos) {
        // begin-animation moves the start, so a single draw shows that cycle.
        auto a = cargar(fondos(entradas, "<begin-animation cycle=\"" + std::to_string(c.ciclo) + "\"/>"));
        a->DrawAnimation();
        EXPECT_EQ(rgb(pantalla, 5, 5), c.esquina) << c.ciclo;
        EXPECT_EQ(rgb(pantalla, 320, 240), c.centro) << c.ciclo;
    }
    auto a = cargar(fondos("<background cycle=\"0\" file=\"rojo.zimp\"/>"
                           "<background cycle=\"3\" red=\"255\" green=\"255\" blue=\"0\"/>"));
    // Cycles 0 to 2 show the red picture. The fourth call reaches cycle 3, where the colour-only
    // entry takes over.
    jugar(*a, 3);
    EXPECT_EQ(rgb(pantalla, 320, 240), rojo);
    a->DrawAnimation();
    EXPECT_EQ(rgb(pantalla, 320, 240), amarillo) << "a colour-only entry shows no picture";
}

TEST_F(FondosTest, PositionsAndMosaic) {
    struct {
        const char* posicion;
        int x, y;
    } casos[] = {{"top-left", 0, 0}, {"top-right", 600, 0}, {"bottom-left", 0, 450},
                 {"bottom-right", 600, 450}, {"centre", 300, 225}};
    for (const auto& c : casos) {
        auto a = cargar(fondos(std::string("<background file=\"peque.zimp\" position=\"") + c.posicion + "\"/>"));
        a->DrawAnimation();
        SDL_Rect r = caja(pantalla, azul, 0);
        EXPECT_EQ(r.x, c.x) << c.posicion;
        EXPECT_EQ(r.y, c.y) << c.posicion;
    }

    // 100 x 100 tiles on a 520 x 480 area: columns from 0 to 500, the last
    // one reaching x 600.
    SDL_FillRect(pantalla, nullptr, SDL_MapRGB(pantalla->format, 255, 255, 0));
    auto a = cargar(fondos("<background file=\"mitad.zimp\" position=\"mosaic\"/>"), "t.zin", 520, 480);
    a->DrawAnimation();
    for (int x : {0, 100, 500}) {
        EXPECT_EQ(rgb(pantalla, x + 10, 410), rojo) << x;
        EXPECT_EQ(rgb(pantalla, x + 60, 410), verde) << x;
    }
    EXPECT_EQ(rgb(pantalla, 610, 10), amarillo);
}

TEST_F(FondosTest, ForegroundColourClampAndTransparentPicture) {
    auto a = cargar("<a><object name=\"r\" type=\"image\"><background red=\"0\" green=\"255\" blue=\"0\"/>"
                    "<data file=\"rojo.zimp\"/><motion><cycle begin=\"0\" end=\"50\"/></motion></object>"
                    "<object name=\"negra\" type=\"foreground\"><foreground red=\"0\" green=\"0\" blue=\"0\"/>"
                    "<motion><cycle begin=\"3\" end=\"4\"/></motion></object>"
                    "<object name=\"clara\" type=\"foreground\"><foreground file=\"capa.bmp\" "
                    "background-transparent=\"true\" red=\"200\"/><motion><cycle begin=\"6\" end=\"7\"/></motion>"
                    "</object></a>");
    // Calls for cycles 0 to 3 reach the black layer, active from cycle 3, which covers the whole
    // screen.
    jugar(*a, 4);
    EXPECT_EQ(rgb(pantalla, 5, 5), (RGB{10, 10, 10})) << "each component below 10 becomes 10";
    EXPECT_EQ(rgb(pantalla, 600, 400), (RGB{10, 10, 10}));
    jugar(*a, 3);
    EXPECT_EQ(rgb(pantalla, 5, 5), rojo);
    EXPECT_EQ(rgb(pantalla, 600, 400), verde);
    // capa.bmp is centred, at ((640 - 40) / 2, (480 - 40) / 2) = (300, 220), while the scene shows
    // around it.
    EXPECT_EQ(xywhDe(caja(pantalla, azul, 0)), (std::vector<int>{300, 220, 40, 40}));
}

TEST_F(FondosTest, ForegroundWindowAndOutEffects) {
    auto a = cargar("<a><begin-animation cycle=\"99\"/>"
                    "<object name=\"b\" type=\"foreground\"><foreground red=\"255\" green=\"255\" blue=\"255\"/>"
                    "<motion><cycle begin=\"100\" end=\"200\"/><fade-out cycles=\"20\"/></motion></object>"
                    "<object name=\"c\" type=\"foreground\"><foreground red=\"255\" green=\"255\" blue=\"255\" "
                    "file=\"capa.bmp\" position=\"top-left\"/>"
                    "<motion><cycle begin=\"250\" end=\"260\"/></motion></object></a>");
    std::vector<int> luz;
    for (int ciclo = 99; ciclo <= 262; ciclo++) {
        a->DrawAnimation();
        luz.push_back(rgb(pantalla, 320, 240).r);
    }
    // Maps a cycle to its sample: the loop starts at 99 with one call per cycle.
    auto en = [&](int ciclo) { return luz[size_t(ciclo - 99)]; };
    EXPECT_EQ(en(99), 0);
    EXPECT_EQ(en(100), 255);
    EXPECT_EQ(en(179), 255);
    // A fade of 20 over cycles 180 to 199 gives roughly 255 * 19 / 20 at its first cycle.
    EXPECT_NEAR(en(180), 243, 2) << "the fade-out of 20 starts at cycle 180";
    EXPECT_NEAR(en(190), 123, 2);
    EXPECT_EQ(en(199), 0);
    EXPECT_EQ(en(201), 0);
    EXPECT_EQ(en(250), 255);
    EXPECT_EQ(en(260), 255) << "no out-effects: drawn to its last cycle unchanged";
    EXPECT_EQ(en(261), 0);
}

TEST_F(FondosTest, ForegroundInEffects) {
    auto a = cargar("<a><object name=\"b\" type=\"foreground\"><foreground red=\"255\" green=\"255\" blue=\"255\"/>"
                    "<motion><cycle begin=\"0\" end=\"50\"/><fade-in cycles=\"5\"/>"
                    "<curtain-in-horizontal cycles=\"4\"/></motion></object></a>");
    std::vector<int> anchos, luces;
    for (int i = 0; i < 6; i++) {
        a->DrawAnimation();
        // Tolerance 254 counts any pixel with every channel at least 1, so the width is measured
        // while the layer is still dim.
        anchos.push_back(caja(pantalla, RGB{255, 255, 255}, 254).w);
        luces.push_back(rgb(pantalla, 5, 5).r);
    }
    // The curtain opens 640 / 4 = 160 pixels per cycle after the first.
    EXPECT_EQ(anchos, (std::vector<int>{0, 160, 320, 480, 640, 640}));
    std::vector<int> esperado{0, 102, 153, 204, 255, 255};
    for (size_t i = 0; i < luces.size(); i++) EXPECT_NEAR(luces[i], esperado[i], 2) << i;
}

TEST_F(FondosTest, TheLoadingPictureIsShownCentredWhileTheScriptIsRead) {
    SDL_FillRect(pantalla, nullptr, 0);
    auto a = cargar("<a><load file=\"rojo.zimp\"/></a>");
    // Drawn while cargar reads the script. The 100 x 100 picture sits at ((640 - 100) / 2, (480 -
    // 100) / 2) = (270, 190).
    EXPECT_EQ(xywhDe(caja(pantalla, rojo, 0)), (std::vector<int>{270, 190, 100, 100}));
    ASSERT_NE(a->objetoCarga, nullptr);
    a->DrawAnimation();
    EXPECT_FALSE(hayColor(pantalla, rojo, 0)) << "no cycle draws it again";
}

TEST_F(FondosTest, ForegroundPicturesComeOnlyFromDisk) {
    // capa.zimp exists only inside the archive, so the layer gets no picture and shows just its
    // fill.
    auto a = cargar("<a><object name=\"c\" type=\"foreground\"><foreground file=\"capa.zimp\" red=\"255\"/>"
                    "<motion><cycle begin=\"0\" end=\"5\"/></motion></object></a>");
    a->DrawAnimation();
    // red is set and green and blue default to zero, which are raised to 10.
    EXPECT_EQ(rgb(pantalla, 320, 240), (RGB{255, 10, 10}));
}

}  // namespace
