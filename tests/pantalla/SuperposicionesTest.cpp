// The overlay screens over the frozen frame, the frozen frame file and the
// screenshots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "Elemento.h"
#include "Fotos.h"
#include "Juego.h"
#include "Partida.h"
#include "comun/Inmutable.h"
#include "comun/Memoria.h"
#include "comun/Vigilante.h"

using namespace partida;
using namespace EstadoPantalla;

namespace {

// Fixture for the overlay tests. SetUp starts mission 1 after the base setup, so each test begins
// inside a loaded mission with the screen and `p` ready.
class SuperposicionesTest : public PartidaTest {
protected:
    void SetUp() override {
        PartidaTest::SetUp();
        empezarMision(1);
    }
    // A frame of play: a known colour over the whole screen.
    void pintar(Uint32 c) {
        // The clip is lifted first, so the fill covers all 640 x 480 pixels and not just the
        // clipped play area. A clipped frame is 520 wide, as the last test shows.
        SDL_SetClipRect(p->screen, nullptr);
        // The colour is split by shifting and truncating to Uint8. For example, 0x102030 gives red
        // 0x10, green 0x20 and blue 0x30.
        SDL_FillRect(p->screen, nullptr, SDL_MapRGB(p->screen->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c)));
    }
    // Reads the frozen frame back from the user folder. The result is null when the file is
    // missing or unreadable, and the caller must free it with SDL_FreeSurface.
    SDL_Surface* leerImg() { return SDL_LoadBMP((usuario() + "/img.bmp").c_str()); }
};

// The saved picture is already darkened: a colour painted as 0x102030 reads back black in both
// opposite corners. The later fill with white proves that dibujarImg draws from the file and not
// from the screen.
TEST_F(SuperposicionesTest, TheFrozenFrameIsTheDarkenedScreen) {
    pintar(0x102030);
    p->guardarImg();
    SDL_Surface* img = leerImg();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 640);
    EXPECT_EQ(img->h, 480);
    EXPECT_TRUE(colorCerca(ayudas::rgb(img, 5, 5), color::negro));
    EXPECT_TRUE(colorCerca(ayudas::rgb(img, 639, 479), color::negro));
    SDL_FreeSurface(img);

    // Redrawn from the file over whatever the screen holds now.
    pintar(0xFFFFFF);
    p->dibujarImg();
    EXPECT_TRUE(colorCerca(pixel(320, 240), color::negro));
}

// The mission's load reads the darkening picture: the first pause or
// answered call of a run does not read it in its frame.
TEST_F(SuperposicionesTest, TheDarkeningPictureIsReadWithEveryMissionsLoad) {
    // Level 0 is included along with 1 to 3. Removing the picture before each load proves that
    // every load reads it again rather than keeping the one from the earlier mission.
    for (int nivel : {1, 2, 3, 0}) {
        SCOPED_TRACE(nivel);
        Fotos::quitar(p->negro, 0);
        ASSERT_EQ(p->negro->getSurface(), nullptr);
        empezarMision(nivel);
        EXPECT_NE(p->negro->getSurface(), nullptr);
    }
}

// The shake variant stores the colours exactly as painted. The test demands the exact value, not
// just a close one.
TEST_F(SuperposicionesTest, TheBombShakeFrameIsNotDarkened) {
    pintar(0x102030);
    p->guardarImgTemblor();
    SDL_Surface* img = leerImg();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ayudas::rgb(img, 5, 5), 0x102030u);
    SDL_FreeSurface(img);
}

TEST_F(SuperposicionesTest, WithoutTheFileNothingIsDrawnAndNothingIsSaidByTheOverlays) {
    // With the user folder gone, neither the save nor the redraw may print anything. Pixel (5, 5)
    // must still be black, so the darkening reaches the screen even though no file was written.
    ASSERT_EQ(std::system(("rm -rf '" + usuario() + "'").c_str()), 0);
    pintar(0x102030);
    const std::string salida = ayudas::salidaDe([&] {
        p->guardarImg();
        p->dibujarImg();
    });
    EXPECT_EQ(salida, "");
    EXPECT_TRUE(colorCerca(pixel(5, 5), color::negro)) << "the dark overlay, still on screen";
}

// A frozen frame that could not be saved: no overlay loads the older
// img.bmp still there; each shows the darkened screen it has.
TEST_F(SuperposicionesTest, AnOverlayWhoseFrameWasNotSavedShowsNoOlderFrame) {
    // A red frame saved through the shake path becomes the older img.bmp. The immutable flag then
    // makes each later guardarImg fail, so an overlay that loaded the stale file would show red at
    // (5, 5) instead of black.
    pintar(0xC80000);
    p->guardarImgTemblor();  // an older frame, red
    comun::Inmutable inmutable(usuario() + "/img.bmp");
    // When the guard reports that the flag is not set, the premise of the test does not hold, so
    // it is skipped rather than failed.
    if (!inmutable.puesto()) GTEST_SKIP() << "the immutable flag cannot be set here";
    const std::function<void()> superposiciones[] = {
        [this] { p->EscenaEnGameOver(0); },   [this] { p->EscenaEnSalirPartida(1); }, [this] { p->EscenaEnMensaje(); },
        [this] { p->EscenaEnRecord("ana"); }, [this] { p->EscenaEnSel_Poder(); },
    };
    int i = 0;
    for (const auto& superposicion : superposiciones) {
        SCOPED_TRACE(i++);
        pintar(0x102030);
        salidaDe([this] { p->guardarImg(); });
        // Resetting seleccionDibujada to -1 forces a full redraw. Without it, a yes/no screen
        // asked for an unchanged answer draws nothing, as
        // TheYesNoScreensRedrawOnlyWhenTheAnswerChanges shows.
        p->seleccionDibujada = -1;
        salidaDe(superposicion);
        EXPECT_TRUE(colorCerca(pixel(5, 5), color::negro)) << std::hex << pixel(5, 5);
    }
}

// A FIFO in place of the frozen frame would block its save for good: it is
// not opened, and the overlay shows the darkened screen.
TEST_F(SuperposicionesTest, AFifoInPlaceOfTheFrozenFrameBlocksNothing) {
    const std::string ruta = usuario() + "/img.bmp";
    unlink(ruta.c_str());
    // The FIFO replaces the regular file at the same path.
    ASSERT_EQ(mkfifo(ruta.c_str(), 0644), 0);
    pintar(0x102030);
    salidaDe([this] {
        {
            // Each phase, saving and then reading, runs in its own scope with a Vigilante labelled
            // for that phase. The first guard is destroyed before the second is made.
            comun::Vigilante vigilante("img.bmp como FIFO al guardarla");
            p->guardarImg();
        }
        comun::Vigilante vigilante("img.bmp como FIFO al leerla");
        p->EscenaEnMensaje();
    });
    EXPECT_TRUE(colorCerca(pixel(5, 5), color::negro));
    // The FIFO is removed so that nothing left in the user folder is a pipe.
    unlink(ruta.c_str());
}

// The picture read from the file is freed once drawn: kept, it would cost
// about 1 MB on every pass of the record and message screens.
TEST_F(SuperposicionesTest, TheFrozenFrameIsFreedAfterItIsDrawn) {
    p->guardarImg();
#ifdef CON_ASAN
    // In the address-sanitizer build, a leak from the repeated draws is reported at exit instead
    // of being measured here.
    for (int i = 0; i < 20; i++) p->dibujarImg();  // LeakSanitizer tells at exit
#else
    // One draw is made before the baseline, so one-time allocations are not counted. If the screen
    // holds 4 bytes per pixel, one kept 640 x 480 picture is 1,228,800 bytes, which alone exceeds
    // the 1,000,000-byte margin allowed for 50 draws.
    p->dibujarImg();
    const size_t antes = comun::memoriaEnUso();
    for (int i = 0; i < 50; i++) p->dibujarImg();
    EXPECT_LT(comun::memoriaEnUso(), antes + 1000000);
#endif
}

// The pause screen needs no saved frame: it darkens whatever the screen shows. Afterwards the clip
// width must be the full 640.
TEST_F(SuperposicionesTest, ThePauseIsDrawnOnceOverTheCurrentScreen) {
    pintar(0x102030);
    p->EscenaEnPausa();
    EXPECT_TRUE(colorCerca(pixel(5, 5), color::negro));
    EXPECT_TRUE(colorCerca(pixel(120, 150), color::caja));
    EXPECT_TRUE(colorCerca(pixel(260, 250), color::txtPausa));
    SDL_Rect clip;
    SDL_GetClipRect(p->screen, &clip);
    EXPECT_EQ(clip.w, 640) << "the clip is lifted";
}

TEST_F(SuperposicionesTest, ThePowerSelectionMarksTheSelectedPowerOnly) {
    // Top-left corners of the icons, escudo, bomba, clonacion, amarillo.
    const int x[] = {60, 155, 260, 355}, y[] = {190, 140, 140, 190};
    for (int sel = TipoPoder::escudo; sel <= TipoPoder::amarillo; sel++) {
        // The frame is saved again on each pass, so every selection screen is drawn over a fresh
        // darkened frame.
        p->guardarImg();
        p->juego->setPoderSel(sel);
        p->EscenaEnSel_Poder();
        // Each probe sits 20 pixels inside the top-left corner of its icon.
        for (int i = 0; i < 4; i++)
            EXPECT_TRUE(colorCerca(pixel(x[i] + 20, y[i] + 20), i == sel - 1 ? color::iconoOn[i] : color::iconoOff[i]))
                << "selected " << sel << ", icon " << i;
        EXPECT_TRUE(colorCerca(pixel(115, 295), color::fondoSelPoderes));
        EXPECT_TRUE(colorCerca(pixel(5, 5), color::negro));
    }
}

TEST_F(SuperposicionesTest, TheYesNoScreensRedrawOnlyWhenTheAnswerChanges) {
    p->guardarImg();
    p->EscenaEnGameOver(0);
    EXPECT_TRUE(colorCerca(pixel(260, 210), color::txtContinuar));
    EXPECT_TRUE(colorCerca(pixel(210, 280), color::txtSiSel));
    EXPECT_TRUE(colorCerca(pixel(310, 280), color::txtNoNoSel));

    // The repaint and the same answer 0 leave the title pixel exactly 0x102030. This shows that an
    // unchanged answer skips all drawing.
    pintar(0x102030);
    p->EscenaEnGameOver(0);
    EXPECT_EQ(pixel(260, 210), 0x102030u) << "same answer: nothing drawn";

    // A different screen with answer 1 differs from the 0 recorded, so the whole screen is drawn
    // and seleccionDibujada becomes 1.
    p->EscenaEnSalirPartida(1);
    EXPECT_TRUE(colorCerca(pixel(260, 210), color::txtSalir));
    EXPECT_TRUE(colorCerca(pixel(210, 280), color::txtSiNoSel));
    EXPECT_TRUE(colorCerca(pixel(310, 280), color::txtNoSel));
    EXPECT_EQ(p->seleccionDibujada, 1);

    p->seleccionDibujada = -1;  // every mission start asks for a full redraw
    pintar(0x102030);
    p->EscenaEnSalirPartida(1);
    EXPECT_TRUE(colorCerca(pixel(260, 210), color::txtSalir));
}

TEST_F(SuperposicionesTest, TheMissionFailedMessage) {
    p->guardarImg();
    pintar(0x102030);
    p->EscenaEnMensaje();
    EXPECT_TRUE(colorCerca(pixel(5, 5), color::negro));
    EXPECT_TRUE(colorCerca(pixel(120, 150), color::caja));
    EXPECT_TRUE(colorCerca(pixel(270, 220), color::txtEscondio));
    EXPECT_TRUE(colorCerca(pixel(264, 290), color::txtFracasada));
}

TEST_F(SuperposicionesTest, TheRecordScreenWritesTheTitleThePromptAndTheNameTyped) {
    p->guardarImg();
    // Counts pixels of exactly colour `c` in columns 120 to 399, over rows y0 up to but not
    // including y1.
    auto tinta = [&](int y0, int y1, Uint32 c) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 120; x < 400; x++) n += pixel(x, y) == c;
        return n;
    };
    p->EscenaEnRecord("");
    EXPECT_GT(tinta(178, 202, 0xFFE617), 0) << "Nuevo record";
    EXPECT_GT(tinta(210, 230, 0xFFFFFF), 0) << "Inserte su nombre";
    EXPECT_EQ(tinta(266, 296, 0xFFFFFF), 0) << "an empty name draws nothing";
    p->EscenaEnRecord("zurdo");
    EXPECT_GT(tinta(266, 296, 0xFFFFFF), 0);
    // The point (115, 145) shows the box colour, so the text pictures' background is transparent
    // there.
    EXPECT_TRUE(colorCerca(pixel(115, 145), color::caja)) << "the texts' background is keyed out";
}

// Files 0 and 2 already exist. Three frames with the s key held take three shots: counter 0 is
// taken so 1 is written, 2 is taken so 3 is written, then 4. The counter stops at 5.
TEST_F(SuperposicionesTest, ScreenshotsNeverOverwriteEarlierOnes) {
    const std::string u = usuario();
    ayudas::escribir(u + "/screenshot0.bmp", "antigua 0");
    ayudas::escribir(u + "/screenshot2.bmp", "antigua 2");
    Uint8* teclas = SDL_GetKeyState(nullptr);
    teclas[SDLK_s] = 1;
    for (int i = 0; i < 3; i++) p->Escena();
    teclas[SDLK_s] = 0;
    // This frame has the key released, so it takes no shot. That is why screenshot5.bmp must not
    // exist.
    p->Escena();

    EXPECT_EQ(ayudas::leer(u + "/screenshot0.bmp"), "antigua 0");
    EXPECT_EQ(ayudas::leer(u + "/screenshot2.bmp"), "antigua 2");
    for (int n : {1, 3, 4}) {
        SDL_Surface* s = SDL_LoadBMP((u + "/screenshot" + std::to_string(n) + ".bmp").c_str());
        ASSERT_NE(s, nullptr) << n;
        EXPECT_EQ(s->w, 640);
        SDL_FreeSurface(s);
    }
    EXPECT_FALSE(ayudas::existe(u + "/screenshot5.bmp"));
    EXPECT_EQ(p->contadorScreenShot, 5);
}

TEST_F(SuperposicionesTest, AScreenshotWithoutAUserFolderIsSkipped) {
    // Without the user folder the shot is skipped and no number is used up: the counter stays 0.
    ASSERT_EQ(std::system(("rm -rf '" + usuario() + "'").c_str()), 0);
    Uint8* teclas = SDL_GetKeyState(nullptr);
    teclas[SDLK_s] = 1;
    p->Escena();
    teclas[SDLK_s] = 0;
    EXPECT_EQ(p->contadorScreenShot, 0);
}

// A hacerClip of 0 marks a changed HUD. That frame is drawn with the full 640-wide clip and sets
// the flag back to 1, so the next frame is clipped to 520 x 480.
TEST_F(SuperposicionesTest, AFrameAfterTheHudChangedIsDrawnUnclippedAndTheNextOneClipped) {
    p->juego->setHacerClip(0);
    p->Escena();
    SDL_Rect clip;
    SDL_GetClipRect(p->screen, &clip);
    EXPECT_EQ(clip.w, 640);
    EXPECT_EQ(p->juego->getHacerClip(), 1);
    p->Escena();
    SDL_GetClipRect(p->screen, &clip);
    EXPECT_EQ(clip.w, 520);
    EXPECT_EQ(clip.h, 480);
}

}  // namespace
