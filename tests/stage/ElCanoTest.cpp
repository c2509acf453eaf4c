// The ship set piece: its start, the ramp sliding out and back, and its run
// through the second mission as the script and the ground pass drive it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Apoyo.h"
#include "ElCano.h"

using namespace escenario;

namespace {

// Each test starts from a fresh data folder holding an elcano.zim with a 200x300 hull sprite and a
// 90x20 ramp sprite. The ship is loaded and reset with iniciar, so every test begins from the
// state the first test checks.
class ElCanoTest : public EscenarioTest {
protected:
    void SetUp() override {
        EscenarioTest::SetUp();
        // The hull and the ramp get different flat colours so that pixel reads can tell which of
        // the two sprites covers a point.
        archivo("elcano.zim", {{"elcano.zimp", bmp(200, 300, 0x884422)}, {"rampa.zimp", bmp(90, 20, 0x446688)}});
        barco.cargarSprites();
        barco.iniciar();
    }
    // The ship's part of a second-mission ground pass.
    void pasada() {
        // The ramp is drawn before the hull, so wherever the two overlap the hull covers the ramp.
        if (barco.getActivo()) barco.dibujarRampa(pantalla);
        if (barco.getActivo()) {
            barco.mover();
            barco.dibujar(pantalla);
            // Once the ship is below the 480-pixel screen bottom, iniciar puts it back above the
            // play area, inactive, which is how the run test detects that it has left.
            if (barco.getY() > 480) barco.iniciar();
        }
    }

    ElCano barco;
};

TEST_F(ElCanoTest, StartsAboveThePlayAreaWithTheRampClosed) {
    EXPECT_EQ(barco.x, -30);
    // The start y is minus the hull height of 300.
    EXPECT_EQ(barco.y, -300) << "its bottom edge at y 0";
    EXPECT_EQ(barco.getActivo(), 0);
    EXPECT_EQ(barco.velocidad, 3);
    EXPECT_FALSE(barco.rampaAbierta);
    // The closed ramp sits 26 px from the left screen edge and 163 px below the ship's top edge.
    EXPECT_EQ(barco.rampa->x, 26);
    EXPECT_EQ(barco.rampa->y, 163 - 300);
}

// At speed 0, mover only places the ramp against the hull, so y 100 puts the ramp at y 263. The
// ramp then moves 2 px a frame between x 26 and x 98, and (98 - 26) / 2 gives the 36 frames.
TEST_F(ElCanoTest, TheRampSlidesOutAndBackInThirtySixFrames) {
    barco.setActivo(1);
    barco.setVelocidad(0);
    barco.y = 100;
    barco.mover();
    barco.setRampaAbierta(true);
    for (int k = 1; k <= 40; k++) {
        barco.dibujarRampa(pantalla);
        // Frame 36 reaches 98, and frames 37 to 40 check that it stays there.
        EXPECT_EQ(barco.rampa->x, std::min(26 + 2 * k, 98)) << "frame " << k;
    }
    barco.setRampaAbierta(false);
    for (int k = 1; k <= 40; k++) {
        barco.dibujarRampa(pantalla);
        barco.mover();
        // Here mover runs after dibujarRampa in each frame, and the ramp x still moves without
        // being reset by mover.
        EXPECT_EQ(barco.rampa->x, std::max(98 - 2 * k, 26)) << "frame " << k;
        EXPECT_EQ(barco.y, 100) << "at speed 0 the ship stands still";
        EXPECT_EQ(barco.rampa->y, 263);
    }
}

// mover at the default speed 3 takes y from 50 to 53. With x at -30, the hull covers x -30 to 169
// and y 53 to 352, which is why (0, 53) and (169, 352) are hull and (170, 100) is empty.
TEST_F(ElCanoTest, TheShipIsDrawnWholeAtItsPlaceAndTheRampAtItsOwn) {
    barco.setActivo(1);
    barco.y = 50;
    barco.mover();
    barco.rampa->x = 98;
    limpiar();
    barco.dibujarRampa(pantalla);
    barco.dibujar(pantalla);
    // The forced ramp x of 98 plus the width of 90 covers x 98 to 187, and the ramp y of 53 + 163
    // = 216 places (180, 226) in the middle of the ramp, to the right of the hull.
    EXPECT_EQ(rgb(0, 53), 0x884422u);
    EXPECT_EQ(rgb(169, 352), 0x884422u);
    EXPECT_EQ(rgb(170, 100), 0u);
    EXPECT_EQ(rgb(180, 216 + 10), 0x446688u) << "the ramp out beside the hull";
}

// The second mission's script at its frames, each after that frame's ground
// pass: start at 2120, slow at 2260, moor with the ramp out at 2270, ramp in
// at 3070, off at 3100 and 3110.
TEST_F(ElCanoTest, TheRunOfTheSecondMission) {
    // Each scripted action runs after that frame's pasada and before the frame's state is
    // recorded.
    const std::map<int, std::function<void()>> guion = {
        {2120, [&] { barco.iniciar(); barco.setActivo(1); }},
        {2260, [&] { barco.setVelocidad(2); }},
        {2270, [&] { barco.setVelocidad(0); barco.setRampaAbierta(true); }},
        {3070, [&] { barco.setRampaAbierta(false); }},
        {3100, [&] { barco.setVelocidad(2); }},
        {3110, [&] { barco.setVelocidad(3); }},
    };
    // This holds the state recorded at the end of each frame: active flag, ship y and ramp x.
    struct Estado {
        int activo;
        float y, rampa;
    };
    std::map<int, Estado> visto;
    const int h = 300;
    int fin = 0;
    // The loop stops at the first frame in which the ship goes from active to inactive.
    for (int ciclo = 2100; ciclo <= 3400 && !fin; ciclo++) {
        const bool antes = barco.getActivo();
        pasada();
        if (antes && !barco.getActivo()) fin = ciclo;
        auto e = guion.find(ciclo);
        if (e != guion.end()) e->second();
        visto[ciclo] = {barco.getActivo(), barco.y, barco.rampa->x};
    }
    for (int c = 2100; c < 2120; c++) EXPECT_EQ(visto[c].activo, 0) << c;
    // The ship is activated after the pasada of frame 2120, so it first moves in 2121. By 2260 it
    // has made 140 moves of 3 px, giving -300 + 420 = 120.
    EXPECT_EQ(visto[2260].y, -h + 3 * 140);
    // Frames 2261 to 2270 add 10 moves of 2 px, giving 140, which is 440 - 300. Speed 0 from 2270
    // holds it there until 3100.
    for (int c = 2270; c <= 3100; c++) EXPECT_EQ(visto[c].y, 440 - h) << "moored, frame " << c;
    // The ramp opens at 2270 and moves in frames 2271 to 2305. That is 35 steps, giving 26 + 70 =
    // 96, and it reaches 98 in frame 2306.
    EXPECT_EQ(visto[2305].rampa, 96);
    for (int c = 2306; c <= 3070; c++) EXPECT_EQ(visto[c].rampa, 98) << "frame " << c;
    // Closed at 3070, the ramp takes 35 steps to reach 98 - 70 = 28 by 3105 and 26 in 3106.
    // Meanwhile speed 2 from 3100 gives 10 moves to reach y 160.
    EXPECT_EQ(visto[3105].rampa, 28);
    for (int c = 3106; c <= 3110; c++) EXPECT_EQ(visto[c].rampa, 26) << "frame " << c;
    EXPECT_EQ(visto[3110].y, 460 - h);
    // Off at 3 px a frame from y 160, inactive in the frame y first passes 480.
    EXPECT_EQ(fin, 3110 + 107);
    // The final iniciar leaves the ship at its start height with the ramp closed.
    EXPECT_EQ(barco.y, -h);
    EXPECT_EQ(barco.rampa->x, 26);
}

// This test uses the data pack's real ship in place of the test sprites. Loading it must print
// nothing, and a screenshot is kept of the ship with its ramp fully out.
TEST_F(ElCanoTest, TheDataPackShipWithItsRampOut) {
    // The test archive is removed first so the linked data pack file takes its place.
    unlink((dir.ruta() + "/data/elcano.zim").c_str());
    enlazar({"elcano.zim"});
    EXPECT_EQ(ayudas::salidaDe([&] { barco.cargarSprites(); }), "");
    barco.iniciar();
    barco.setActivo(1);
    barco.y = 40;
    barco.rampa->x = 98;
    barco.mover();
    limpiar(0x2E86C1);
    barco.dibujarRampa(pantalla);
    barco.dibujar(pantalla);
    capturar("elcano");
    // A hull taller than the 163-px ramp offset means the ramp hangs from inside the hull rather
    // than below it.
    EXPECT_GT(barco.getAlto(), 163) << "the ramp hangs from the hull";
}

}  // namespace
