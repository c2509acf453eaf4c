// A zoomed or rotated object drawn at partial opacity: the transformed
// picture is laid on its frame's transparent colour (the colour of its
// pixel 0, 0), which is keyed out before the opacity is applied.
#include <gtest/gtest.h>

#include <functional>

#include "Escena.h"

using namespace escena;

namespace {


// Red over grey at opacity 128, and blue over grey likewise.
const RGB rojoSobreGris{177, 50, 50}, azulSobreGris{50, 50, 177};

class OpacidadTransformadaTest : public EscenaTest, public ::testing::WithParamInterface<int> {
protected:
    void dibujar(Objeto& o) {
        SDL_FillRect(pantalla, nullptr, SDL_MapRGB(pantalla->format, Uint8(gris.r), Uint8(gris.g), Uint8(gris.b)));
        o.dibujar(pantalla);
    }
};

TEST_P(OpacidadTransformadaTest, TheFramesTransparentColourIsKeyedOutOfAFadedTransform) {
    modo(GetParam());
    struct {
        const char* nombre;
        std::function<void(Objeto&)> poner;
    } casos[] = {
        {"zoomed", [](Objeto& o) { o.setZoom(2.0); }},
        {"rotated", [](Objeto& o) { o.setRotate(30); }},
        {"zoomed and rotated", [](Objeto& o) { o.setZoom(1.5); o.setRotate(45); }},
        {"zoom-in running", [](Objeto& o) { o.setZoomIn(4); o.setZoomInFactorBegin(1.5); o.setZoomInFactorEnd(2.0); }},
    };
    for (const auto& c : casos) {
        // No colour key: the blue of pixel (0, 0) frames a red square.
        Objeto o;
        o.addFrame(frameDe(lamina(40, 40, 0x0000FF, SDL_Rect{10, 10, 20, 20}, 0xFF0000)));
        o.setX(320);
        o.setY(240);
        o.setAlign(1);
        o.setVAlign(1);
        o.setAlpha(128);
        c.poner(o);
        dibujar(o);
        EXPECT_FALSE(hayColor(pantalla, azulSobreGris, 12)) << c.nombre << ": the frame's colour shows";
        EXPECT_FALSE(hayColor(pantalla, azul, 12)) << c.nombre;
        EXPECT_TRUE(cerca(rgb(pantalla, 320, 240), rojoSobreGris, 12)) << c.nombre << rgb(pantalla, 320, 240);
        EXPECT_TRUE(cerca(rgb(pantalla, 5, 5), gris, 2)) << c.nombre;
    }

    // Opaque, the same picture keeps its blue, transformed or not.
    Objeto opaco;
    opaco.addFrame(frameDe(lamina(40, 40, 0x0000FF, SDL_Rect{10, 10, 20, 20}, 0xFF0000)));
    opaco.setX(320);
    opaco.setY(240);
    opaco.setAlign(1);
    opaco.setVAlign(1);
    opaco.setZoom(2.0);
    dibujar(opaco);
    EXPECT_TRUE(hayColor(pantalla, azul, 12));
    EXPECT_TRUE(cerca(rgb(pantalla, 320, 240), rojo, 12));
}

TEST_P(OpacidadTransformadaTest, AnAlphaPictureKeepsItsDarkOutlineWhenFadedAndZoomed) {
    modo(GetParam());
    // Pixel (0, 0) is clear black: the key is black, so only the outline of a
    // colour near black, not black itself, survives.
    std::vector<Uint32> px(40 * 40, 0x00000000);
    for (int y = 8; y < 32; y++)
        for (int x = 8; x < 32; x++)
            px[size_t(y) * 40 + x] = (x < 10 || y < 10 || x >= 30 || y >= 30) ? 0xFF1D1626 : 0xFFFF0000;
    Objeto o;
    o.setImagen_ConAlpha(true);
    o.addFrame(frameDe(laminaAlfa(40, 40, px), true));
    o.setX(320);
    o.setY(240);
    o.setAlign(1);
    o.setVAlign(1);
    o.setAlpha(128);
    o.setZoom(2.0);
    dibujar(o);
    EXPECT_TRUE(cerca(rgb(pantalla, 5, 5), gris, 2));
    EXPECT_FALSE(hayColor(pantalla, negro, 20)) << "the clear pixels must not darken the scene";
    EXPECT_TRUE(cerca(rgb(pantalla, 320, 240), rojoSobreGris, 12)) << rgb(pantalla, 320, 240);
    EXPECT_TRUE(hayColor(pantalla, RGB{64, 61, 68}, 12)) << "the outline, faded";
}

INSTANTIATE_TEST_SUITE_P(Bits, OpacidadTransformadaTest, ::testing::Values(16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "bpp"; });

}  // namespace
