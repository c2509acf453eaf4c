// Objects in time: birth and death cycles, segments and their steps, the
// start and end cycles, and the frame sequence.
#include <gtest/gtest.h>

#include "Escena.h"

using namespace escena;

namespace {


// Fixture for motion tests. Its archive t.zin holds a red picture and four 10 by 10 frames in red,
// green, blue and yellow, so the frame shown can be told from the colour of a single pixel.
class MovimientoTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        archivo("t.zin", {{"rojo.zimp", bmpSolido(10, 10, 255, 0, 0)},
                          {"f0.zimp", bmpSolido(10, 10, 255, 0, 0)},
                          {"f1.zimp", bmpSolido(10, 10, 0, 255, 0)},
                          {"f2.zimp", bmpSolido(10, 10, 0, 0, 255)},
                          {"f3.zimp", bmpSolido(10, 10, 255, 255, 0)}});
    }

    // The colour of the frame drawn at (0, 0) in each of `n` cycles.
    std::vector<RGB> colores(SDL_Animation& a, int n) {
        std::vector<RGB> c;
        for (int i = 0; i < n; i++) {
            // Each call plays one cycle. Sampling (5, 5) afterwards, inside a 10 by 10 frame
            // placed at the origin, records the frame that cycle showed.
            a.DrawAnimation();
            c.push_back(rgb(pantalla, 5, 5));
        }
        return c;
    }

    std::string animacion(const std::string& datos, const std::string& extra = "") {
        // `datos` goes before the frames and `extra` after the motion, so stop and play elements
        // follow the cycle 0 to 100 segment. The four frames are listed in the order f0 to f3.
        return "<a><object name=\"an\" type=\"animation\">" + datos +
               "<frames><frame file=\"f0.zimp\"/><frame file=\"f1.zimp\"/><frame file=\"f2.zimp\"/>"
               "<frame file=\"f3.zimp\"/></frames><motion><cycle begin=\"0\" end=\"100\"/></motion>" +
               extra + "</object></a>";
    }
};

TEST_F(MovimientoTest, ObjectIsBornOneCycleLateMovesAndDies) {
    // The segment runs from cycle 10 to 20 and moves from x 0 to 100. The object disappears at
    // cycle 25 and the animation ends at cycle 30.
    auto a = cargar(
        "<a><end cycle=\"30\"/><object name=\"r\" type=\"image\"><data file=\"rojo.zimp\"/>"
        "<motion><cycle begin=\"10\" end=\"20\"/><coord-begin x=\"0\" y=\"0\"/><coord-end x=\"100\"/></motion>"
        "<disappear cycle=\"25\"/></object></a>");
    for (int ciclo = 0; ciclo < 30; ciclo++) {
        bool fin = a->DrawAnimation();
        // `ciclo` counts calls from 0, so the 30th call is the only one expected to report the
        // end.
        EXPECT_EQ(fin, ciclo == 29) << ciclo;
        if (fin) break;
        SDL_Rect r = caja(pantalla, rojo, 0);
        // The picture first shows on the call after its begin cycle 10. From the disappear cycle
        // 25 on, it is gone.
        if (ciclo <= 10 || ciclo >= 25) {
            EXPECT_EQ(r.w, 0) << "ciclo " << ciclo;
        } else {
            // In call `ciclo` the object has taken `ciclo` − 9 steps of 10. Call 11 shows it at x
            // 20 and call 18 at x 90. From call 19 on it rests at its end point, 100.
            int x = ciclo < 19 ? (ciclo - 9) * 10 : 100;
            EXPECT_EQ(r.x, x) << "ciclo " << ciclo;
            EXPECT_EQ(r.w, 10) << "ciclo " << ciclo;
        }
    }
    EXPECT_TRUE(a->DrawAnimation()) << "an ended animation stays ended";
}

TEST_F(MovimientoTest, EndAndStartCycles) {
    // `llamadaFinal` is the value `jugar(*a, 10)` must return. With begin-animation at 50, end 53
    // gives 3, the same as end 3 alone, so the end is counted from the start cycle.
    struct {
        const char* ajustes;
        int llamadaFinal;
    } casos[] = {
        {"<end cycle=\"3\"/>", 3},
        {"<end cycle=\"1\"/>", 1},
        {"<begin-animation cycle=\"50\"/><end cycle=\"53\"/>", 3},
        {"<begin-animation cycle=\"50\"/><end cycle=\"51\"/>", 1},
    };
    for (const auto& c : casos) {
        auto a = cargar(std::string("<a>") + c.ajustes + "</a>");
        EXPECT_EQ(jugar(*a, 10), c.llamadaFinal) << c.ajustes;
    }
}

TEST_F(MovimientoTest, AStartCycleSkipsTheBirthOfEarlierObjects) {
    auto a = cargar(
        "<a><begin-animation cycle=\"50\"/>"
        "<object name=\"antes\" type=\"image\"><data file=\"rojo.zimp\"/>"
        "<motion><cycle begin=\"40\" end=\"60\"/><coord-begin x=\"0\" y=\"0\"/></motion></object>"
        "<object name=\"justo\" type=\"animation\"><frames><frame file=\"f1.zimp\"/></frames>"
        "<motion><cycle begin=\"50\" end=\"60\"/><coord-begin x=\"100\" y=\"0\"/></motion></object></a>");
    a->DrawAnimation();
    // The first call starts from the begin cycle 50 and advances the cycle by one.
    EXPECT_EQ(a->ciclo, 51);
    // "justo", born at cycle 50, is not drawn yet in the first call. This matches the
    // one-cycle-late birth checked above.
    EXPECT_FALSE(hayColor(pantalla, verde, 0));
    a->DrawAnimation();
    // "antes" began at 40, before the start cycle, so it never appears, even though its segment
    // still covers cycle 51.
    EXPECT_FALSE(hayColor(pantalla, rojo, 0)) << "born before the start cycle: never active";
    EXPECT_EQ(caja(pantalla, verde, 0).x, 100);
}

TEST_F(MovimientoTest, FrameSequences) {
    // Each list holds nine samples, and the first is black because frames only show from the
    // second call. "bounce" runs 0 1 2 3 2 1 0 1 2, while "loop" wraps from 3 back to 0. With a
    // period of 2, each frame holds for two calls.
    struct {
        const char* nombre;
        std::string datos, extra;
        std::vector<RGB> esperado;
    } casos[] = {
        {"bounce", "<data cycles-between-frames=\"1\"/>", "",
         {{0, 0, 0}, verde, azul, amarillo, azul, verde, rojo, verde, azul}},
        {"loop", "<data cycles-between-frames=\"1\" rotation-circle=\"true\"/>", "",
         {{0, 0, 0}, verde, azul, amarillo, rojo, verde, azul, amarillo, rojo}},
        {"period of two", "<data cycles-between-frames=\"2\" rotation-circle=\"true\"/>", "",
         {{0, 0, 0}, verde, verde, azul, azul, amarillo, amarillo, rojo, rojo}},
        {"period left out acts as one", "", "", {{0, 0, 0}, verde, azul, amarillo, azul, verde, rojo, verde, azul}},
        {"stop on the last frame, then play", "<data rotation-circle=\"true\"/>",
         "<stop-animation cycle=\"3\" frame=\"4\"/><play-animation cycle=\"6\"/>",
         {{0, 0, 0}, verde, azul, amarillo, amarillo, amarillo, rojo, verde, azul}},
        {"stop keeping the frame", "<data rotation-circle=\"true\"/>", "<stop-animation cycle=\"3\" frame=\"0\"/>",
         {{0, 0, 0}, verde, azul, azul, azul, azul, azul, azul, azul}},
    };
    for (const auto& c : casos) {
        // Each case loads a fresh animation, so no frame position carries over from the case
        // before.
        auto a = cargar(animacion(c.datos, c.extra));
        EXPECT_EQ(colores(*a, 9), c.esperado) << c.nombre;
    }
}

// ---- Objects on their own --------------------------------------------------

FrameObjeto frameDeColor(int w, int h, Uint32 color) {
    // Builds a plain one-colour frame of `w` by `h`, for tests that feed Objeto directly without
    // an archive.
    SDL_Surface* s = lamina(w, h, color);
    FrameObjeto f;
    f.loadSurface(s);
    SDL_FreeSurface(s);
    return f;
}

void moverHasta(Objeto& o, int ciclo) {
    while (o.getCiclo() <= ciclo) o.mover();
}

TEST_F(MovimientoTest, StepsCoverTheSegmentInItsCycles) {
    Objeto o;
    // This segment spans cycles 0 to 10, from (0, 0) to (100, 0): ten steps of 10. The first step
    // is taken in cycle 0, so x reads 10 there and 100 by cycle 9.
    o.setMovimiento(0, 10, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    moverHasta(o, 0);
    EXPECT_FLOAT_EQ(o.getX(), 10);
    moverHasta(o, 9);
    EXPECT_FLOAT_EQ(o.getX(), 100);
    moverHasta(o, 30);
    EXPECT_FLOAT_EQ(o.getX(), 100) << "stays at its end point";

    Objeto d;
    // From (0, 0) to (3, 4) over cycles 0 to 5: a length of 5 in five steps of 1 along (0.6, 0.8).
    // The first step therefore lands on (0.6, 0.8).
    d.setMovimiento(0, 5, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    moverHasta(d, 0);
    EXPECT_NEAR(d.getX(), 0.6, 1e-5);
    EXPECT_NEAR(d.getY(), 0.8, 1e-5);
    moverHasta(d, 4);
    EXPECT_NEAR(d.getX(), 3.0, 1e-4);
    EXPECT_NEAR(d.getY(), 4.0, 1e-4);
}

TEST_F(MovimientoTest, TheLastMatchingSegmentWinsAndIsEnteredAnew) {
    Objeto o;
    // The first segment moves 1 per cycle from cycle 0 to 100 and carries the 5 that getFadeIn
    // reads back later. The second segment, added after it, covers cycles 50 to 60 at (500, 500).
    o.setMovimiento(0, 100, 0, 0, 100, 0, 0, 5, 0, 255, 0, 0, 0, 0, 0, 0, 0);
    o.setMovimiento(50, 60, 500, 500, 500, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    moverHasta(o, 49);
    // By cycle 49 the first segment has taken 50 steps of 1.
    EXPECT_FLOAT_EQ(o.getX(), 50);
    moverHasta(o, 50);
    // Both segments cover cycle 50, and the one added later, index 1, wins.
    EXPECT_EQ(o.getMovimientoActual(), 1);
    EXPECT_FLOAT_EQ(o.getX(), 500);
    // Clearing the fade-in shows whether re-entering segment 0 sets it again.
    o.setFadeIn(0, 0, 0);
    moverHasta(o, 60);
    EXPECT_EQ(o.getMovimientoActual(), 0);
    // At cycle 60 segment 1 no longer holds, so segment 0 is entered anew. It restarts at x 0 and
    // steps once to 1, instead of resuming near 61.
    EXPECT_FLOAT_EQ(o.getX(), 1) << "jumps back to the first segment's start and steps again";
    EXPECT_EQ(o.getFadeIn(), 5) << "its in-effects start again";

    Objeto r;
    r.setMovimiento(50, 60, 500, 500, 500, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Here the wide segment is added second, so it wins at every cycle, including 50 to 60.
    r.setMovimiento(0, 100, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int c = 0; c < 100; c++) {
        r.mover();
        ASSERT_EQ(r.getMovimientoActual(), 1) << c;
    }
    // The birth cycle is 50 even though the wide segment begins at 0.
    EXPECT_EQ(r.getCicloNacimiento(), 50) << "the birth cycle is the first segment added";
}

TEST_F(MovimientoTest, OutEffectsStartOnlyInTheirOwnSegment) {
    Objeto o;
    // The fade-out of 5 would start at 20 − 5 = 15. The later segment owns cycles 10 to 17, so the
    // first segment never reaches its own start of the fade.
    o.setMovimiento(0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 5, 255, 0, 0, 0, 0, 0);
    o.setMovimiento(10, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    moverHasta(o, 25);
    EXPECT_EQ(o.getFadeOut(), 0) << "cycle 15 fell in the second segment";

    Objeto p;
    p.setMovimiento(0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 5, 255, 0, 0, 0, 0, 0);
    p.setZoomOut_EnMovimientoActual(4, 2.0, 1.0);
    p.setRotateOut_EnMovimientoActual(3, 0, 90, 1);
    // Each out-effect starts at its segment's end minus its length. Fade 5 starts at 15, zoom 4 at
    // 16 (−1 before that), and rotate 3 at 17.
    moverHasta(p, 14);
    EXPECT_EQ(p.getFadeOut(), 0);
    moverHasta(p, 15);
    EXPECT_EQ(p.getFadeOut(), 5);
    EXPECT_EQ(p.getZoomOut(), -1);
    moverHasta(p, 16);
    EXPECT_EQ(p.getZoomOut(), 4);
    moverHasta(p, 17);
    EXPECT_EQ(p.getRotateOut(), 3);

    Objeto vacio;  // no segment: never moves, no out-effects
    moverHasta(vacio, 10);
    EXPECT_FLOAT_EQ(vacio.getX(), 0);
    // With no segment holding, the current segment index reads −1.
    EXPECT_EQ(vacio.getMovimientoActual(), -1);
}

TEST_F(MovimientoTest, FrameSlotsAndBouncing) {
    Objeto cuatro(4);
    // Room for four frames, all four loaded. Bouncing turns at both ends without repeating the end
    // frame, giving 0 1 2 3 2 1 0 1.
    for (Uint32 c : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u}) cuatro.addFrame(frameDeColor(4, 4, c));
    std::vector<int> secuencia;
    for (int i = 0; i < 8; i++) {
        secuencia.push_back(cuatro.getActualFrame());
        cuatro.selSiguienteFrame_Rebote();
    }
    EXPECT_EQ(secuencia, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}));

    Objeto uno(3);  // room for three, one loaded: stays on it
    uno.addFrame(frameDeColor(4, 4, 0xFF0000));
    for (int i = 0; i < 4; i++) {
        uno.selSiguienteFrame_Rebote();
        EXPECT_EQ(uno.getActualFrame(), 0);
        uno.selSiguienteFrame();
        EXPECT_EQ(uno.getActualFrame(), 0);
    }

    Objeto lleno;  // one slot: a second frame is refused and freed
    lleno.addFrame(frameDeColor(4, 4, 0xFF0000));
    lleno.addFrame(frameDeColor(8, 8, 0x00FF00));
    EXPECT_EQ(lleno.getFramesCargados(), 1);
    // The size stays that of the first, 4 by 4, frame.
    EXPECT_EQ(lleno.getAncho(), 4);
    // Selecting a slot past the loaded count leaves frame 0 current.
    lleno.selFrame(3);
    EXPECT_EQ(lleno.getActualFrame(), 0);
}

}  // namespace
