// The sprite base: frame lists, movement, drawing and pixel-exact hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ayudas.h"
#include "Colores.h"
#include "Elemento.h"

using namespace ayudas;

namespace {

using namespace colores;

// Wraps a surface in a Frame through loadSurface with no target format; the reference counts in
// the unLoad test show the frame keeps this same surface rather than a copy.
Frame frameDe(SDL_Surface* s) {
    Frame f;
    f.loadSurface(s);
    return f;
}

// An element that owns the one picture it shows; freed at the end of the test.
struct ElementoConLamina {
    // Built with capacity 1, so the picture always sits in slot 0.
    Elemento e;
    SDL_Surface* s;
    // The frame is added in the constructor, so the element can be drawn or tested for hits as
    // soon as it exists.
    explicit ElementoConLamina(SDL_Surface* lamina) : e(1), s(lamina) { e.addFrame(frameDe(s)); }
    // The element is never unloaded here, so this is the only place the picture is freed.
    ~ElementoConLamina() { SDL_FreeSurface(s); }
};

TEST(ElementoFrames, StepsThroughTheFramesPutIn) {
    Elemento e(3);
    e.addFrame(Frame());
    e.addFrame(Frame());
    std::vector<int> vistos;
    // selSiguienteFrame is called before each read, so the first frame seen is 1, not 0, and the
    // count wraps after the two frames put in rather than at the capacity of 3.
    for (int i = 0; i < 4; i++) {
        e.selSiguienteFrame();
        vistos.push_back(e.getActualFrame());
    }
    EXPECT_EQ(vistos, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(e.getFrames(), 3);  // the capacity, not the frames put in

    e.selFrame(1);
    // Both this call and the next are outside 0..2 and are ignored, which leaves frame 1 selected.
    e.selFrame(3);
    e.selFrame(-1);
    EXPECT_EQ(e.getActualFrame(), 1);
    e.selFrame(2);
    // framePrevio holds the frame that was selected before the last selFrame call.
    EXPECT_EQ(e.framePrevio, 1);
    EXPECT_EQ(e.getActualFrame(), 2);
}

TEST(ElementoFrames, PingPongRunsBackAndForth) {
    // The expected runs show where each variant turns round: the plain one at the last frame (3),
    // while ReboteHasta(n) turns at n − 1, so hasta 3 peaks at 2 and hasta 2 peaks at 1.
    struct Caso {
        int hasta;  // 0: selSiguienteFrame_Rebote over the four frames
        std::vector<int> esperado;
    } casos[] = {
        {0, {1, 2, 3, 2, 1, 0, 1, 2}},
        {3, {1, 2, 1, 0, 1, 2, 1, 0}},
        {2, {1, 0, 1, 0, 1, 0, 1, 0}},
    };
    for (const Caso& c : casos) {
        Elemento e(4);
        for (int i = 0; i < 4; i++) e.addFrame(Frame());
        std::vector<int> vistos;
        for (size_t i = 0; i < c.esperado.size(); i++) {
            // A zero hasta selects the plain variant, which is why 0 doubles as the "no limit"
            // marker in the cases.
            if (c.hasta)
                e.selSiguienteFrame_ReboteHasta(c.hasta);
            else
                e.selSiguienteFrame_Rebote();
            vistos.push_back(e.getActualFrame());
        }
        EXPECT_EQ(vistos, c.esperado) << "hasta " << c.hasta;
    }
}

TEST(ElementoFrames, FramesPastTheCapacityAreIgnored) {
    Elemento e(2);
    e.addFrame(Frame());
    e.addFrame(Frame());
    // The third frame is past capacity 2 and is dropped without error.
    e.addFrame(Frame());
    EXPECT_EQ(e.framesCargados, 2);
    // Indexed adds outside 0..capacity−1, here 5 and −1, neither fill a slot nor change the count.
    e.addFrame(5, Frame());
    e.addFrame(-1, Frame());
    EXPECT_EQ(e.framesCargados, 2);
}

TEST(ElementoMovimiento, ThreeModes) {
    Elemento e;
    e.setX(10);
    e.setY(20);
    e.setDX(1.5f);
    e.setDY(-2);
    // Cartesian by default: 10 + 1.5 = 11.5 and 20 − 2 = 18, and the old position is saved first.
    e.mover();
    EXPECT_FLOAT_EQ(e.getX(), 11.5f);
    EXPECT_FLOAT_EQ(e.getY(), 18);
    EXPECT_FLOAT_EQ(e.xAnterior, 10);
    EXPECT_FLOAT_EQ(e.yAnterior, 20);

    e.setTipoCoordenadas(TipoCoordenadas::polares);
    e.setDPolarCoseno(0.6f);
    e.setDPolarSeno(-0.8f);
    e.setDPolarDistancia(5);
    // Polar steps by cosine × distance and sine × distance: 11.5 + 0.6·5 = 14.5 and 18 − 0.8·5 =
    // 14.
    e.mover();
    EXPECT_FLOAT_EQ(e.getX(), 14.5f);
    EXPECT_FLOAT_EQ(e.getY(), 14);

    e.setTipoCoordenadas(7);  // any other value moves by dx, dy
    // Same dx, dy as the first step: 14.5 + 1.5 = 16 and 14 − 2 = 12.
    e.mover();
    EXPECT_FLOAT_EQ(e.getX(), 16);
    EXPECT_FLOAT_EQ(e.getY(), 12);

    e.addDX();  // leaves the previous position alone
    EXPECT_FLOAT_EQ(e.getX(), 17.5f);
    // xAnterior still holds the position saved by the last mover call.
    EXPECT_FLOAT_EQ(e.xAnterior, 14.5f);
}

TEST(ElementoMovimiento, ByPositionXClosesInByThirdsYStopsShort) {
    Elemento e;
    e.setX(0);
    e.setY(10);
    e.setPorPosicion(9, 0);
    EXPECT_EQ(e.tipoCoordenadas, TipoCoordenadas::porPosicion);
    std::vector<float> xs, ys;
    for (int i = 0; i < 6; i++) {
        // x moves a plain third of what remains: 9/3 = 3, then 6/3 = 2 to reach 5, then 4/3 to
        // reach 19/3.
        e.mover();
        xs.push_back(e.getX());
        ys.push_back(e.getY());
    }
    // The y values match a step of the remaining distance divided by three and truncated:
    // 10→7→5→4→3→2. At 2 the step 2/3 truncates to 0, so y never reaches the target 0.
    EXPECT_EQ(ys, (std::vector<float>{7, 5, 4, 3, 2, 2}));
    EXPECT_FLOAT_EQ(xs[0], 3);
    EXPECT_FLOAT_EQ(xs[1], 5);
    EXPECT_NEAR(xs[2], 19.0f / 3, 1e-4);

    e.setY(33);
    // Setting only the x target takes the current y as the y target.
    e.setPorPosicionX(100);
    EXPECT_FLOAT_EQ(e.posicionY, 33);
    e.setX(44);
    // The same holds the other way: the x target becomes the current x, 44.
    e.setPorPosicionY(-5);
    EXPECT_FLOAT_EQ(e.posicionX, 44);
    EXPECT_FLOAT_EQ(e.posicionY, -5);
}

TEST(ElementoMovimiento, OutsideTheScreenLimits) {
    ElementoConLamina c(lamina(32, 20, 20, magenta, {0, 0, 0, 0}, 0));
    Elemento& e = c.e;
    struct Caso {
        float x, y;
        bool fuera;
    } casos[] = {
        {-45, 0, false}, {-45.5f, 0, true}, {555, 0, false}, {555.5f, 0, true},
        {0, -45, false}, {0, -45.5f, true}, {0, 515, false}, {0, 515.5f, true},
    };
    for (const Caso& k : casos) {
        e.setX(k.x);
        e.setY(k.y);
        EXPECT_EQ(e.fueraLimitesDePantalla(), k.fuera) << k.x << "," << k.y;
    }
}

// Drawing onto targets of each depth, read back pixel by pixel.
class ElementoDibujo : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A 64 × 64 blue target at the parameter's depth, with an empty ink rectangle so it holds
        // background only.
        destino_ = lamina(GetParam(), 64, 64, azul, {0, 0, 0, 0}, 0);
        ASSERT_NE(destino_, nullptr);
        // The background is read back through rgb instead of assumed, so comparisons still hold at
        // 16 bits, where blue may not come back as exactly 255.
        fondo_ = rgb(destino_, 0, 0);
    }
    void TearDown() override { SDL_FreeSurface(destino_); }
    // Refilled before each draw so every case starts from plain background.
    void limpiar() { SDL_FillRect(destino_, nullptr, SDL_MapRGB(destino_->format, 0, 0, 255)); }
    // The tests read a width of 0 from this box when nothing was drawn.
    SDL_Rect caja() { return cajaDeTinta(destino_, fondo_); }

    SDL_Surface* destino_ = nullptr;
    Uint32 fondo_ = 0;
};

TEST_P(ElementoDibujo, AnchorsMoveThePicture) {
    ElementoConLamina c(laminaAlfa(10, 6, {0, 0, 10, 6}, rojo));
    struct Caso {
        int align, valign, x, y;
    } casos[] = {
        {Align::alignIzquierda, VAlign::vAlignArriba, 30, 20}, {Align::alignCentro, VAlign::vAlignArriba, 25, 20},
        {Align::alignDerecha, VAlign::vAlignArriba, 20, 20},   {Align::alignIzquierda, VAlign::vAlignCentro, 30, 17},
        {Align::alignCentro, VAlign::vAlignAbajo, 25, 14},     {9, 9, 30, 20},
    };
    // Traced for the 10 × 6 picture at x 30, y 20: centre gives 30 − 5 = 25, right 30 − 10 = 20,
    // vertical centre 20 − 3 = 17, bottom 20 − 6 = 14. Unknown anchors such as 9, 9 fall back to
    // left and top.
    for (const Caso& k : casos) {
        limpiar();
        c.e.setAlign(k.align);
        c.e.setVAlign(k.valign);
        c.e.setX(30.9f);  // truncated toward zero
        c.e.setY(20.5f);
        c.e.dibujar(destino_);
        SDL_Rect r = caja();
        EXPECT_EQ(r.x, k.x) << k.align << "/" << k.valign;
        EXPECT_EQ(r.y, k.y) << k.align << "/" << k.valign;
        EXPECT_EQ(r.w, 10);
        EXPECT_EQ(r.h, 6);
    }
}

TEST_P(ElementoDibujo, CurtainGrowsFromTheTopLeftCorner) {
    ElementoConLamina c(laminaAlfa(60, 40, {0, 0, 60, 40}, rojo));
    c.e.setCortinilla(4);
    // With 4 steps, each draw shows another quarter: 60/4 = 15 wide and 40/4 = 10 high. The first
    // draw shows nothing, the fifth shows the whole picture, and later draws stay full.
    const int anchos[] = {0, 15, 30, 45, 60, 60}, altos[] = {0, 10, 20, 30, 40, 40};
    for (int i = 0; i < 6; i++) {
        limpiar();
        c.e.dibujar(destino_);
        SDL_Rect r = caja();
        EXPECT_EQ(r.w, anchos[i]) << "dibujo " << i + 1;
        EXPECT_EQ(r.h, altos[i]) << "dibujo " << i + 1;
        // An empty box has no meaningful position, so x is only checked once something was drawn.
        if (r.w) {
            EXPECT_EQ(r.x, 0);
        }
    }
}

TEST_P(ElementoDibujo, BlinkHidesEveryOtherRunOfDraws) {
    ElementoConLamina c(laminaAlfa(4, 4, {0, 0, 4, 4}, rojo));
    c.e.setParpadeo(3);
    std::string visto;
    for (int i = 0; i < 9; i++) {
        limpiar();
        c.e.dibujar(destino_);
        visto += caja().w ? 'x' : '.';
    }
    // Only the first visible run is two draws long; after it, runs of three hidden and three shown
    // alternate.
    EXPECT_EQ(visto, "xx...xxx.");
}

TEST_P(ElementoDibujo, OpacityBlendsTheSolidPixelsAndKeepsTheTransparentOnes) {
    ElementoConLamina c(laminaAlfa(8, 8, {2, 2, 4, 4}, rojo));
    // 128 + 256 is expected to blend exactly like 128, so only the low byte of the value counts.
    for (int alfa : {255, 128, 128 + 256}) {
        limpiar();
        c.e.setAlpha(alfa);
        c.e.setX(10);
        c.e.setY(10);
        c.e.dibujar(destino_);
        // The solid square lands at 12..15 on both axes, so (11, 11) and (17, 17) lie on the
        // picture's transparent border.
        EXPECT_EQ(rgb(destino_, 11, 11), fondo_) << alfa;  // a transparent pixel of the frame
        EXPECT_EQ(rgb(destino_, 17, 17), fondo_) << alfa;
        const Uint32 p = rgb(destino_, 13, 13);
        // Red and blue are split from the read-back value; half red over full blue gives about 128
        // red and 127 blue.
        const int r = p >> 16, b = p & 0xFF;
        if (alfa == 255) {
            EXPECT_EQ(p, rgb(destino_, 14, 14));
            EXPECT_GE(r, 248);
            EXPECT_LE(b, 2);  // SDL's blend at full opacity may leave a trace
        } else {
            EXPECT_NEAR(r, 128, 10) << alfa;
            EXPECT_NEAR(b, 127, 10) << alfa;
        }
        // At every opacity only the 4 × 4 solid square changes the target.
        EXPECT_EQ(caja().w, 4);
    }
}

TEST_P(ElementoDibujo, OpacityOnFramesOfEachDepthKeysMagentaOut) {
    // A frame without an alpha channel (a copy in the screen's format): at
    // full opacity it is drawn whole; otherwise its magenta pixels vanish.
    for (int bpp : {16, 24, 32}) {
        ElementoConLamina c(lamina(bpp, 8, 8, magenta, {2, 2, 4, 4}, rojo));
        c.e.setX(10);
        c.e.setY(10);
        limpiar();
        c.e.dibujar(destino_);
        // At full opacity the magenta border is drawn as well, so the box covers all 8 columns.
        EXPECT_EQ(caja().w, 8) << bpp;
        limpiar();
        c.e.setAlpha(128);
        c.e.dibujar(destino_);
        EXPECT_EQ(rgb(destino_, 11, 11), fondo_) << bpp;
        const Uint32 p = rgb(destino_, 13, 13);
        EXPECT_NEAR(int(p >> 16), 128, 10) << bpp;
        EXPECT_NEAR(int(p & 0xFF), 127, 10) << bpp;
        const SDL_Rect r = caja();
        // At half opacity the box starts at the square's column 12 and is 4 wide, so the magenta
        // border was skipped.
        EXPECT_EQ(r.x, 12) << bpp;
        EXPECT_EQ(r.w, 4) << bpp;
    }
}

TEST_P(ElementoDibujo, AFrameWithoutAPictureDrawsNothing) {
    Elemento e(2);
    e.addFrame(Frame());
    e.setX(5);
    e.setY(5);
    e.dibujar(destino_);
    e.setAlpha(100);
    e.dibujar(destino_);
    e.selFrame(1);  // a slot never filled
    e.dibujar(destino_);
    // None of the three draws touched the target: not the plain one, not the translucent one, and
    // not the empty slot.
    EXPECT_EQ(caja().w, 0);
    EXPECT_EQ(e.getAncho(), 0);
    EXPECT_EQ(e.getAlto(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profundidades, ElementoDibujo, ::testing::Values(16, 24, 32));

// Pixel-exact hits: a 10 x 10 picture, transparent but for a solid 6 x 6
// square at (2, 2).
class ElementoColision : public ::testing::TestWithParam<int> {
protected:
    // The fixture's depth, a 10 × 10 size and the 6 × 6 square are fixed; each test picks the key
    // and ink colours.
    SDL_Surface* cuadro(Uint32 clave, Uint32 tinta) { return lamina(GetParam(), 10, 10, clave, {2, 2, 6, 6}, tinta); }
};

TEST_P(ElementoColision, PixelByPixel) {
    struct Caso {
        int bx, by;
        bool choque;
        const char* que;
    } casos[] = {
        {10, 0, false, "boxes touching on an edge"},
        {0, 10, false, "boxes touching below"},
        {6, 0, false, "solid over transparent only"},
        {5, 5, true, "one pixel in common"},
        {-5, -5, true, "one pixel in common, up and left"},
        {4, 0, true, "three columns in common"},
        {0, 0, true, "on top of each other"},
        {40, 40, false, "far apart"},
    };
    ElementoConLamina a(cuadro(magenta, verde));
    ElementoConLamina b(cuadro(magenta, verde));
    for (const Caso& k : casos) {
        a.e.setX(0);
        a.e.setY(0);
        // Positions are truncated toward zero.
        b.e.setX(k.bx < 0 ? k.bx - 0.7f : k.bx + 0.7f);
        b.e.setY(k.by < 0 ? k.by - 0.7f : k.by + 0.7f);
        EXPECT_EQ(a.e.colision(&b.e), k.choque) << k.que;
        EXPECT_EQ(b.e.colision(&a.e), k.choque) << k.que;
        // SDL_Collide takes the surfaces, integer positions and each transparent colour directly,
        // and must agree with colision in both orders.
        EXPECT_EQ(Elemento::SDL_Collide(a.s, 0, 0, a.e.getTransparente(), b.s, k.bx, k.by, b.e.getTransparente()),
                  k.choque)
            << k.que;
    }
}

TEST_P(ElementoColision, EachPictureUsesItsOwnTransparentColour) {
    // a's solid colour is b's transparent one and the other way round.
    ElementoConLamina a(cuadro(magenta, verde));
    ElementoConLamina b(cuadro(verde, magenta));
    a.e.setX(0);
    a.e.setY(0);
    b.e.setX(6);
    b.e.setY(0);
    // At offset 6, b's green border overlaps a's green square. A single shared key would count
    // that border as solid, so no hit shows that each picture is read with its own key.
    EXPECT_FALSE(a.e.colision(&b.e));
    b.e.setX(5);
    b.e.setY(5);
    EXPECT_TRUE(a.e.colision(&b.e));
}

TEST_P(ElementoColision, PixelReadsAreRawValues) {
    SDL_Surface* s = cuadro(magenta, verde);
    // The colours are mapped in the surface's own format, so the raw comparison holds at every
    // depth, the 8-bit palette included.
    const Uint32 clave = SDL_MapRGB(s->format, 255, 0, 255), tinta = SDL_MapRGB(s->format, 0, 255, 0);
    EXPECT_EQ(Elemento::SDL_GetPixel(s, 0, 0), clave);
    EXPECT_EQ(Elemento::SDL_GetPixel(s, 9, 9), clave);
    EXPECT_EQ(Elemento::SDL_GetPixel(s, 2, 2), tinta);
    EXPECT_EQ(Elemento::SDL_GetPixel(s, 7, 7), tinta);
    EXPECT_EQ(Elemento::SDL_GetPixel(s, 10, 0), 0u);  // outside
    EXPECT_EQ(Elemento::SDL_GetPixel(nullptr, 0, 0), 0u);
    SDL_FreeSurface(s);
}

TEST_P(ElementoColision, AFrameWithoutAPictureNeverHits) {
    ElementoConLamina a(cuadro(magenta, verde));
    Elemento vacio(1);
    vacio.addFrame(Frame());
    a.e.setX(0);
    a.e.setY(0);
    vacio.setX(0);
    vacio.setY(0);
    EXPECT_FALSE(a.e.colision(&vacio));
    EXPECT_FALSE(vacio.colision(&a.e));
    EXPECT_FALSE(a.e.colision(nullptr));
}

// The collision suite also runs at 8 bits, which the drawing suite does not.
INSTANTIATE_TEST_SUITE_P(Profundidades, ElementoColision, ::testing::Values(8, 16, 24, 32));

TEST(ElementoColisionAnclas, TheHitTestIgnoresTheAnchors) {
    // Kept as it is: drawing applies the anchors, the hit test does not.
    ElementoConLamina a(lamina(32, 10, 10, magenta, {2, 2, 6, 6}, verde));
    ElementoConLamina b(lamina(32, 10, 10, magenta, {2, 2, 6, 6}, verde));
    a.e.setX(0);
    a.e.setY(0);
    b.e.setX(20);
    b.e.setY(0);
    b.e.setAlign(Align::alignDerecha);  // drawn at x 10..19
    EXPECT_FALSE(a.e.colision(&b.e));
    b.e.setX(5);
    b.e.setY(5);  // drawn at -5, yet tested at 5
    EXPECT_TRUE(a.e.colision(&b.e));
}

TEST(ElementoColisionRle, ReadsARunLengthEncodedPictureAfterItWasDrawn) {
    // An RLE surface drops its plain pixels once blitted; they are only
    // readable while locked.
    ElementoConLamina a(lamina(32, 10, 10, magenta, {2, 2, 6, 6}, verde));
    ElementoConLamina b(lamina(32, 10, 10, magenta, {2, 2, 6, 6}, verde));
    // Adds RLE acceleration to the magenta key.
    SDL_SetColorKey(b.s, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(b.s->format, 255, 0, 255));
    SDL_Surface* destino = lamina(32, 20, 20, azul, {0, 0, 0, 0}, 0);
    b.e.setX(0);
    b.e.setY(0);
    b.e.dibujar(destino);
    // Checks that the draw above left b RLE-encoded before any hit is tested.
    ASSERT_TRUE(b.s->flags & SDL_RLEACCEL);
    b.e.setX(5);
    b.e.setY(5);
    // A one-pixel hit at (5, 5) can only come from reading b's real pixels after encoding.
    EXPECT_TRUE(a.e.colision(&b.e));
    b.e.setX(6);
    b.e.setY(0);
    EXPECT_FALSE(a.e.colision(&b.e));
    SDL_FreeSurface(destino);
}

TEST(ElementoUnLoad, FreesAllButTheLastSlot) {
    SDL_Surface* s[3];
    Elemento tres(3);
    for (SDL_Surface*& p : s) {
        p = lamina(32, 2, 2, 0, {0, 0, 0, 0}, 0);
        p->refcount++;  // keeps it alive to count the frees
        tres.addFrame(frameDe(p));
    }
    // The first two slots drop back to their single reference, while the last slot keeps 2 because
    // it is left alone.
    tres.unLoad();
    EXPECT_EQ(s[0]->refcount, 1);
    EXPECT_EQ(s[1]->refcount, 1);
    EXPECT_EQ(s[2]->refcount, 2);

    // Many one-frame elements sharing one picture: none frees it.
    Elemento uno(1), otro(1);
    uno.addFrame(frameDe(s[0]));
    otro.addFrame(frameDe(s[0]));
    uno.unLoad();
    otro.unLoad();
    // Each one-frame element's only slot is its last one, so neither unLoad frees the shared
    // picture.
    EXPECT_EQ(s[0]->refcount, 1);

    // A picture put in two slots is freed once.
    s[1]->refcount++;
    Elemento doble(3);
    doble.addFrame(frameDe(s[1]));
    doble.addFrame(frameDe(s[1]));
    // Slots 0 and 1 both hold s[1], and slot 2 is the last, empty one; the count falls from 2 to
    // 1, so the picture was freed once.
    doble.unLoad();
    EXPECT_EQ(s[1]->refcount, 1);
    for (SDL_Surface* p : s) SDL_FreeSurface(p);
    // s[2] still holds the extra reference from the loop, so it needs a second free.
    SDL_FreeSurface(s[2]);
}

// Pictures decoded from an archive need a video mode.
class FrameDesdeArchivo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // A 16-bit software screen, so the format conversion in the tests below has a display
        // format to convert to.
        ASSERT_NE(SDL_SetVideoMode(64, 64, 16, SDL_SWSURFACE), nullptr);
        const std::string cuadro = cuadroBmp(verde);
        escribir(dir_.ruta() + "/cuadro.bmp", cuadro);
        archivo_ = dir_.ruta() + "/prueba.zim";
        // The archive holds one real picture and one entry that is not an image, for the failure
        // cases.
        ASSERT_TRUE(archivoRar(archivo_, {{"cuadro.zimp", cuadro}, {"roto.zimp", "no es una imagen"}}));
    }
    void TearDown() override { SDL_Quit(); }

    DirectorioTemporal dir_;
    std::string archivo_;
};

TEST_F(FrameDesdeArchivo, DecodesToTheDisplayFormatWithAlpha) {
    Frame f;
    // salidaDe captures what the load prints; a good load prints nothing.
    EXPECT_EQ(salidaDe([&] { f.loadFromRAR(archivo_.c_str(), "cuadro.zimp"); }), "");
    ASSERT_NE(f.surface, nullptr);
    EXPECT_EQ(f.surface->w, 12);
    EXPECT_EQ(f.surface->h, 7);
    // Even on a 16-bit screen the decoded frame is 32-bit and has an alpha mask.
    EXPECT_EQ(f.surface->format->BitsPerPixel, 32);
    EXPECT_NE(f.surface->format->Amask, 0u);
    Elemento e(1);
    e.addFrame(f);
    // The element takes its transparent colour from the frame's top-left pixel.
    EXPECT_EQ(e.getTransparente(), Elemento::SDL_GetPixel(f.surface, 0, 0));
    EXPECT_EQ(rgb(f.surface, 4, 3), verde);
    f.unLoad();
    // unLoad clears the pointer, so the frame cannot be freed twice.
    EXPECT_EQ(f.surface, nullptr);
}

TEST_F(FrameDesdeArchivo, AFailedPictureIsAFrameOfSizeZero) {
    struct Caso {
        std::string archivo, entrada, salida;
    } casos[] = {
        {archivo_, "roto.zimp", "No se cargo la imagen: roto.zimp\n"},
        {archivo_, "falta.zimp",
         "Error al descomprimir! " + archivo_ + " - falta.zimp\nNo se cargo la imagen: falta.zimp\n"},
        {dir_.ruta() + "/no.zim", "cuadro.zimp",
         "Error al descomprimir! " + dir_.ruta() + "/no.zim - cuadro.zimp\nNo se cargo la imagen: cuadro.zimp\n"},
    };
    for (const Caso& c : casos) {
        Frame f;
        EXPECT_EQ(salidaDe([&] { f.loadFromRAR(c.archivo.c_str(), c.entrada.c_str(), nullptr); }), c.salida);
        EXPECT_EQ(f.surface, nullptr);
        Elemento e(1);
        e.addFrame(f);
        // A failed frame still fills a slot, but with a transparent colour of 0 and a size of 0,
        // and unLoading it is expected to go through.
        EXPECT_EQ(e.framesCargados, 1);
        EXPECT_EQ(e.getTransparente(), 0u);
        EXPECT_EQ(e.getAncho(), 0);
        e.unLoad();
    }
}

TEST_F(FrameDesdeArchivo, PlainFilesAndCopiesInAnotherFormat) {
    Frame f;
    const std::string bmp = dir_.ruta() + "/cuadro.bmp";
    f.load(bmp.c_str());
    ASSERT_NE(f.surface, nullptr);
    Frame copia;
    // Given the video surface, loadSurface makes a new surface in the screen's 16-bit format
    // instead of reusing the original.
    copia.loadSurface(f.surface, SDL_GetVideoSurface());
    ASSERT_NE(copia.surface, nullptr);
    EXPECT_NE(copia.surface, f.surface);
    EXPECT_EQ(copia.surface->format->BitsPerPixel, 16);
    // A missing plain file prints the load message with the full path and leaves the frame empty.
    EXPECT_EQ(salidaDe([&] { Frame g; g.load((dir_.ruta() + "/no.bmp").c_str(), nullptr); }),
              "No se cargo la imagen: " + dir_.ruta() + "/no.bmp\n");
    f.unLoad();
    copia.unLoad();
}

}  // namespace
