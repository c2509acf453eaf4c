// Drawing and effects, read back from the screen: curtains, zoom, rotation,
// fades, anchors, and transparency at 16, 24 and 32 bits per pixel.
#include <gtest/gtest.h>

#include <SDL_rotozoom.h>

#include "Escena.h"

using namespace escena;

namespace {


// Fixture for the drawing tests: each check draws one object on a freshly cleared screen and reads
// back the box its colour covers, so effects that advance by one step per draw can be traced draw
// by draw.
class EfectosTest : public EscenaTest {
protected:
    // Clears the screen, draws the object once, and boxes `color`.
    SDL_Rect dibujar(Objeto& o, const RGB& color = verde, const RGB& fondo = negro) {
        // The whole screen is filled with the background first, so the box found afterwards holds
        // only pixels from this draw and none from the previous one.
        SDL_FillRect(pantalla, nullptr, SDL_MapRGB(pantalla->format, Uint8(fondo.r), Uint8(fondo.g), Uint8(fondo.b)));
        o.dibujar(pantalla);
        return caja(pantalla, color);
    }

    // A 100 x 50 green object at (100, 100).
    std::unique_ptr<Objeto> caja100x50() {
        auto o = std::make_unique<Objeto>();
        o->addFrame(frameDe(lamina(100, 50, 0x00FF00)));
        o->setX(100);
        o->setY(100);
        return o;
    }
};

// Turns a box of width 0 (nothing of the colour found) into an empty vector, so a case expecting
// nothing drawn can be written as {}.
std::vector<int> xywh(const SDL_Rect& r) {
    if (r.w == 0) return {};
    return {r.x, r.y, r.w, r.h};
}

// The 100 x 50 box over 4 draws moves 25 pixels a draw across and 50 / 4 = 12 pixels down,
// truncated: 12, 24, 36, and the last draw shows all 50. Bottom to top starts at y 150 - 12 = 138.
// With 200 draws a step is 100 / 200 = 0 pixels, so nothing shows in the five draws.
TEST_F(EfectosTest, CurtainsRevealAndHideInWholeSteps) {
    struct {
        const char* nombre;
        std::function<void(Objeto&)> empezar;
        std::vector<std::vector<int>> cajas;  // x, y, w, h per draw; {} nothing
    } casos[] = {
        {"in, left to right", [](Objeto& o) { o.setCortinillaHIn(4, true); },
         {{}, {100, 100, 25, 50}, {100, 100, 50, 50}, {100, 100, 75, 50}, {100, 100, 100, 50}}},
        {"in, right to left", [](Objeto& o) { o.setCortinillaHIn(4, false); },
         {{}, {175, 100, 25, 50}, {150, 100, 50, 50}, {125, 100, 75, 50}, {100, 100, 100, 50}}},
        {"in, top to bottom", [](Objeto& o) { o.setCortinillaVIn(4, true); },
         {{}, {100, 100, 100, 12}, {100, 100, 100, 24}, {100, 100, 100, 36}, {100, 100, 100, 50}}},
        {"in, bottom to top", [](Objeto& o) { o.setCortinillaVIn(4, false); },
         {{}, {100, 138, 100, 12}, {100, 126, 100, 24}, {100, 114, 100, 36}, {100, 100, 100, 50}}},
        {"out, from the left: transparent from the draw that leaves one", [](Objeto& o) { o.setCortinillaHOut(4, true); },
         {{100, 100, 100, 50}, {125, 100, 75, 50}, {}, {}, {}}},
        {"out, from the right", [](Objeto& o) { o.setCortinillaHOut(4, false); },
         {{100, 100, 100, 50}, {100, 100, 75, 50}, {}, {}, {}}},
        {"out, from the top", [](Objeto& o) { o.setCortinillaVOut(4, true); },
         {{100, 100, 100, 50}, {100, 112, 100, 38}, {}, {}, {}}},
        {"in, more draws than pixels: nothing until it ends", [](Objeto& o) { o.setCortinillaHIn(200); },
         {{}, {}, {}, {}, {}}},
    };
    // Each case gets a new object, because every draw moves its effect one step further.
    for (const auto& c : casos) {
        auto o = caja100x50();
        c.empezar(*o);
        // Draw i + 1 has to give box i. The effect's state carries over from one draw to the next,
        // so the order matters.
        for (size_t i = 0; i < c.cajas.size(); i++)
            EXPECT_EQ(xywh(dibujar(*o)), c.cajas[i]) << c.nombre << ", draw " << i + 1;
    }
}

// On a 20-pixel picture over 4 draws the factor moves 0.25 a draw: 1.0 to 2.0 gives widths 20 to
// 40, then 35 stays with 1.75. 1.0 to 0.5 moves 0.125 a draw, giving 20, 17.5 (18), 15, 12.5 (13),
// then stays at 0.625.
TEST_F(EfectosTest, ZoomFactorsDrawByDraw) {
    struct {
        const char* nombre;
        std::function<void(Objeto&)> empezar;
        std::vector<int> anchos;
        double zoomQueQueda;
    } casos[] = {
        {"in 1.0 to 2.0: the next-to-last factor stays",
         [](Objeto& o) { o.setZoomIn(4); o.setZoomInFactorBegin(1.0); o.setZoomInFactorEnd(2.0); },
         {20, 25, 30, 35, 40, 35, 35}, 1.75},
        {"out 2.0 to 1.0: ends at its own size",
         [](Objeto& o) { o.setZoomOut(4); o.setZoomOutFactorBegin(2.0); o.setZoomOutFactorEnd(1.0); },
         {40, 35, 30, 25, 20, 20, 20}, 1.0},
        {"out 1.0 to 0.5: one step short",
         [](Objeto& o) { o.setZoomOut(4); o.setZoomOutFactorBegin(1.0); o.setZoomOutFactorEnd(0.5); },
         {20, 18, 15, 13, 13, 13}, 0.625},
        {"static", [](Objeto& o) { o.setZoom(3.0); }, {60, 60}, 3.0},
    };
    for (const auto& c : casos) {
        Objeto o;
        o.addFrame(frameDe(lamina(20, 20, 0x00FF00)));
        c.empezar(o);
        std::vector<int> anchos;
        for (size_t i = 0; i < c.anchos.size(); i++) anchos.push_back(dibujar(o).w);
        EXPECT_EQ(anchos, c.anchos) << c.nombre;
        // The factor left on the object after the draws is compared exactly, not only the drawn
        // width.
        EXPECT_DOUBLE_EQ(o.getZoom(), c.zoomQueQueda) << c.nombre;
    }
}

TEST_F(EfectosTest, AZoomWithoutFactorsFlipsThePicture) {
    Objeto o;
    // A 20 x 20 green picture with a red strip 5 pixels wide at its left edge. The -1 factor
    // mirrors it, so the strip ends up at x 15.
    o.addFrame(frameDe(lamina(20, 20, 0x00FF00, SDL_Rect{0, 0, 5, 20}, 0xFF0000)));
    o.setZoomIn(2);
    o.setZoomInFactorBegin(-1.0);
    o.setZoomInFactorEnd(-1.0);
    EXPECT_EQ(xywh(dibujar(o, rojo)), (std::vector<int>{15, 0, 5, 20}));
}

TEST_F(EfectosTest, RotationAnglesAndWhatStays) {
    struct {
        const char* nombre;
        int a0, a1, rotacion;
        int rotateQueQueda;
        int anchoFinal, altoFinal;
    } casos[] = {
        {"0 to 90", 0, 90, 1, 90, 10, 40},
        {"0 to 360 ends upright", 0, 360, 1, -1, 40, 10},
        {"90 to 0 turns from 0 up to 90", 90, 0, 1, 90, 10, 40},
        {"90 to 0 the other way ends at 0", 90, 0, -1, -1, 40, 10},
    };
    for (const auto& c : casos) {
        Objeto o;
        o.addFrame(frameDe(lamina(40, 10, 0x00FF00)));
        o.setX(300);
        o.setY(200);
        // As the anchor test shows, these settings centre the picture on its x and y. The rotated
        // box therefore stays around (300, 200) while it turns.
        o.setAlign(1);
        o.setVAlign(1);
        o.setRotateIn(4);
        o.setRotateInAngles(c.a0, c.a1, c.rotacion);
        SDL_Rect r{};
        // Four draws finish the 4-step rotation. A 40 x 10 picture turned 90 degrees covers about
        // 10 x 40.
        for (int i = 0; i < 4; i++) r = dibujar(o);
        // the rotation library may lose one row or column of the picture
        EXPECT_NEAR(r.w, c.anchoFinal, 1) << c.nombre;
        EXPECT_NEAR(r.h, c.altoFinal, 1) << c.nombre;
        EXPECT_EQ(o.getRotate(), c.rotateQueQueda) << c.nombre;
        // A fifth draw, after the effect has ended, has to keep the final width.
        r = dibujar(o);
        EXPECT_NEAR(r.w, c.anchoFinal, 1) << c.nombre << ": after the effect";
    }
}

TEST_F(EfectosTest, RotationStepsAreWholeDegrees) {
    // 0 to 90 over 4 draws: 22, 45, 67 and 90 degrees.
    Objeto o;
    o.addFrame(frameDe(lamina(40, 10, 0x00FF00)));
    o.setRotateIn(4);
    o.setRotateInAngles(0, 90, 1);
    for (int angulo : {22, 45, 67, 90}) {
        int w = 0, h = 0;
        // The drawn box has to fit inside the size the rotation library gives for this angle, and
        // be at most 3 pixels narrower.
        rotozoomSurfaceSize(40, 10, angulo, 1.0, &w, &h);
        o.setX(0);
        // This test draws by hand instead of through dibujar, so it clears the screen to black
        // itself.
        SDL_FillRect(pantalla, nullptr, 0);
        o.dibujar(pantalla);
        SDL_Rect r = caja(pantalla, verde);
        EXPECT_LE(r.w, w) << angulo;
        EXPECT_GE(r.w, w - 3) << angulo;
    }
}

// 255 / 10 truncates to a step of 25: the alpha goes 25 up to 225, then the tenth draw sets 255
// and the eleventh keeps it. Over black, the red channel tracks the alpha within 3.
TEST_F(EfectosTest, FadesClimbInWholeSteps) {
    Objeto o;
    o.addFrame(frameDe(lamina(10, 10, 0xFF0000)));
    o.setFadeIn(10, 0, 255);
    for (int esperado : {25, 50, 75, 100, 125, 150, 175, 200, 225, 255, 255}) {
        dibujar(o);
        EXPECT_EQ(o.getAlpha(), esperado);
        EXPECT_NEAR(rgb(pantalla, 5, 5).r, esperado, 3);
    }

    Objeto largo;
    largo.addFrame(frameDe(lamina(10, 10, 0xFF0000)));
    // 255 / 300 truncates to a step of 0, so the alpha stays 0 for 299 draws and becomes 255 only
    // on the 300th.
    largo.setFadeIn(300, 0, 255);
    for (int i = 0; i < 299; i++) dibujar(largo);
    EXPECT_EQ(largo.getAlpha(), 0) << "a step of 255 / 300 is 0";
    EXPECT_FALSE(hayColor(pantalla, rojo, 200));
    dibujar(largo);
    EXPECT_EQ(largo.getAlpha(), 255);

    Objeto salida;
    salida.addFrame(frameDe(lamina(10, 10, 0xFF0000)));
    salida.setFadeIn(4, 0, 255);
    // When both fades are set, the fade-out's first step decides: 200 - 200 / 4 = 150.
    salida.setFadeOut(4, 200, 0);
    dibujar(salida);
    EXPECT_EQ(salida.getAlpha(), 150) << "the fade-out decides when both run";
}

// Align 1 centres the picture: 320 - 100 / 2 = 270 and 240 - 50 / 2 = 215. Zoomed to 200 x 100 it
// becomes 220, 190. Align 2 puts the right and bottom edges on x and y: 320 - 100 = 220.
TEST_F(EfectosTest, AnchorsKeepACentredObjectCentredWhileItZooms) {
    Objeto o;
    o.addFrame(frameDe(lamina(100, 50, 0x00FF00)));
    o.setX(320);
    o.setY(240);
    o.setAlign(1);
    o.setVAlign(1);
    EXPECT_EQ(xywh(dibujar(o)), (std::vector<int>{270, 215, 100, 50}));
    o.setZoom(2.0);
    EXPECT_EQ(xywh(dibujar(o)), (std::vector<int>{220, 190, 200, 100}));
    o.setZoom(1.0);
    o.setAlign(2);
    o.setVAlign(2);
    EXPECT_EQ(xywh(dibujar(o)), (std::vector<int>{220, 190, 100, 50}));
}

// A keyed sprite (magenta border, red inside) and an alpha sprite (clear
// border, black outline, red inside), in every transform and opacity.
class ProfundidadTest : public EfectosTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProfundidadTest, TransformsKeepThePictureTransparencyAndOutlinesSurviveFades) {
    // Sets the screen depth to the parameter, 16, 24 or 32 bits, before any sprite is made, so
    // every case is drawn at that depth.
    modo(GetParam());
    struct Caso {
        const char* nombre;
        std::function<void(Objeto&)> poner;
        bool atenuado;
    } casos[] = {
        {"plain", [](Objeto&) {}, false},
        {"faded", [](Objeto& o) { o.setAlpha(128); }, true},
        {"zoomed", [](Objeto& o) { o.setZoom(2.0); }, false},
        {"rotated", [](Objeto& o) { o.setRotate(30); }, false},
        {"zoomed and rotated", [](Objeto& o) { o.setZoom(1.5); o.setRotate(45); }, false},
        {"faded and zoomed", [](Objeto& o) { o.setAlpha(128); o.setZoom(2.0); }, true},
        {"zoom-in running", [](Objeto& o) { o.setZoomIn(4); o.setZoomInFactorBegin(0.5); o.setZoomInFactorEnd(2.0); },
         false},
        {"rotate-in running", [](Objeto& o) { o.setRotateIn(4); o.setRotateInAngles(0, 100, 1); }, false},
    };
    // The expected colours of the red inside and the black outline at alpha 128 over the grey
    // background, checked within 10.
    const RGB rojoAtenuado{178, 50, 50}, negroAtenuado{50, 50, 50};
    // Centred on the screen, with the case's effect: no key colour shows,
    // the inside is red and the outline black (both dimmed when faded).
    auto comprobar = [&](Objeto& o, const Caso& c, const char* tipo) {
        o.setX(320);
        o.setY(240);
        o.setAlign(1);
        o.setVAlign(1);
        c.poner(o);
        dibujar(o, rojo, gris);
        // A tolerance of 40 also catches pixels that are only near magenta, as left behind where
        // the picture was scaled or turned.
        EXPECT_FALSE(hayColor(pantalla, magenta, 40)) << tipo << ", " << c.nombre;
        RGB centro = rgb(pantalla, 320, 240);
        EXPECT_TRUE(cerca(centro, c.atenuado ? rojoAtenuado : rojo, 10)) << tipo << ", " << c.nombre << centro;
        EXPECT_TRUE(hayColor(pantalla, c.atenuado ? negroAtenuado : negro, 10)) << tipo << ", " << c.nombre;
    };

    // A keyed sprite: magenta key, black outline, red inside.
    for (const auto& c : casos) {
        // A 40 x 40 magenta sheet with a black square from 8 to 32, whose red inside from 10 to 30
        // is filled next; magenta is then made the colour key.
        SDL_Surface* s = lamina(40, 40, 0xFF00FF, SDL_Rect{8, 8, 24, 24}, 0x000000);
        SDL_Rect dentro{10, 10, 20, 20};
        SDL_FillRect(s, &dentro, SDL_MapRGB(s->format, 255, 0, 0));
        SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 255, 0, 255));
        Objeto o;
        o.addFrame(frameDe(s));
        comprobar(o, c, "keyed");
    }

    // The same drawn with its own alpha channel; its clear pixels are magenta.
    std::vector<Uint32> px(40 * 40, 0x00FF00FF);
    // In ARGB, the pixels outside the square stay fully clear magenta. The 2-pixel ring from 8 to
    // 10 and 30 to 32 is opaque black, and the inside is opaque red.
    for (int y = 8; y < 32; y++)
        for (int x = 8; x < 32; x++)
            px[size_t(y) * 40 + x] = (x < 10 || y < 10 || x >= 30 || y >= 30) ? 0xFF000000 : 0xFFFF0000;
    for (const auto& c : casos) {
        Objeto o;
        // The object is marked as having alpha, and the frame is made with alpha too, so the
        // picture is drawn through its own alpha channel.
        o.setImagen_ConAlpha(true);
        o.addFrame(frameDe(laminaAlfa(40, 40, px), true));
        comprobar(o, c, "alpha");
    }

    // A picture without key or alpha stays whole when transformed.
    Objeto solido;
    // Left at position 0, 0, a 20 x 20 picture zoomed 2.0 has to cover a full 40 x 40 box over the
    // grey.
    solido.addFrame(frameDe(lamina(20, 20, 0x00FF00)));
    solido.setZoom(2.0);
    EXPECT_EQ(xywh(dibujar(solido, verde, gris)), (std::vector<int>{0, 0, 40, 40}));
}

// Names each instance by its depth, as 16bpp, 24bpp or 32bpp.
INSTANTIATE_TEST_SUITE_P(Bits, ProfundidadTest, ::testing::Values(16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "bpp"; });

}  // namespace
