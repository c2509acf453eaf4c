// The missions' own enemies: the sea creatures that surface and dive, the
// plain cars, the shells that close, the carnival floats with their damage
// and wreck, the hut and the barriers, and the mines.
#include <gtest/gtest.h>

#include <vector>

#include "Ayudas.h"
#include "Carroza.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "Laminas.h"
#include "Marinos.h"
#include "Mina.h"
#include "MundoEnemigos.h"
#include "TipoElemento.h"

using enemigos::Laminas;
using enemigos::MundoEnemigos;

namespace {

namespace TM = TipoMovimiento;

SDL_Surface* lienzoNuevo() { return SDL_CreateRGBSurface(SDL_SWSURFACE, 520, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0); }

// Each case runs one cangrebot for up to 400 cycles. The order is move, clear, draw, then record,
// so every recorded frame and activity flag is the state after that cycle's draw.
TEST(MarinosCiclo, SurfacesLoopsAndDivesAfterItsTime) {
    SDL_Surface* lienzo = lienzoNuevo();
    // A diving case stops being active on the cycle given in ultimoActivo. The moverY of 2 in the
    // case that never dives checks only the sinking; it does not affect the picture cycle.
    const struct {
        const char* nombre;
        int esconderse, moverY;
        int ultimoActivo;  // cycle of its last draw; 0: still out at 400
    } casos[] = {
        {"summoned by the boss: stands and dives after 180 draws", 180, 0, 186},
        {"dives after 40", 40, 0, 45},
        {"never dives", -1, 2, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Laminas laminas;
        Marinos m(7);
        // This gives the sprite seven 30 by 30 test pictures. The frame index can then be read
        // back, and drawing onto a real surface works.
        laminas.llenar(m, 7, 30, 30);
        m.setTipoElemento(TipoElemento::cangrebot);
        m.iniciar();
        m.setActivo(1);
        m.setY(100);
        m.setTiempoEsconderse(c.esconderse);
        m.setMoverY(c.moverY);
        std::vector<int> frames;
        int ultimo = 0;
        // The loop ends on the first cycle that leaves it inactive. The last recorded frame is
        // therefore the one from the draw that made it inactive.
        for (int ciclo = 1; ciclo <= 400 && m.getActivo(); ciclo++) {
            m.mover();
            SDL_FillRect(lienzo, nullptr, 0);
            m.dibujar(lienzo);
            // This holds the last cycle that ended with the sprite still active, for example 45
            // when it dives after 40.
            if (m.getActivo()) ultimo = ciclo;
            frames.push_back(m.getActualFrame());
            // A ghost while it showed an emerging picture at the draw's start.
            if (ciclo > 1 && m.getActivo()) {
                // The picture at the start of cycle N is the one recorded after cycle N-1, at
                // index ciclo-2. While that picture is 0, 1 or 2, the sprite is a ghost, so hits
                // pass through it as it emerges.
                EXPECT_EQ(m.getFantasma(), frames[size_t(ciclo - 2)] <= 2 ? 1 : 0) << "cycle " << ciclo;
            }
        }
        // A zero ultimoActivo stands for surviving all 400 cycles.
        EXPECT_EQ(ultimo, c.ultimoActivo == 0 ? 400 : c.ultimoActivo);
        // Up 0 to 6 once, every 5 cycles, then 4, 5, 6 over and over.
        const int hasta = c.esconderse > 0 ? c.esconderse - 1 : 400;
        for (int ciclo = 1; ciclo <= hasta; ciclo++) {
            // For example, cycle 34 gives 34/5 = 6, cycle 35 gives 4, cycle 40 gives 5, cycle 45
            // gives 6 and cycle 50 gives 4 again. Cycle 179 gives 4 + (144/5 % 3) = 5.
            const int esperado = ciclo < 35 ? ciclo / 5 : 4 + (ciclo - 35) / 5 % 3;
            ASSERT_EQ(frames[size_t(ciclo - 1)], esperado) << "cycle " << ciclo;
        }
        if (c.esconderse > 0) {
            // Then one picture back at every draw (the step forward undone)
            // until it would go below 0.
            EXPECT_EQ(m.getActivo(), 0);
            // After the dive the sprite has also been reset for reuse. It is back at picture 0,
            // its dive timer is off (-1) and its vertical step is back to 2.
            EXPECT_EQ(m.getActualFrame(), 0);
            EXPECT_EQ(m.tiempoEsconderse, -1);
            EXPECT_EQ(m.moverY, 2);
        }
        // A standing sprite keeps y at 100. A sinking one gains 2 px a cycle, so after 400 cycles
        // it is at 900.
        EXPECT_EQ(m.getY(), c.moverY == 0 ? 100 : 100 + 2 * ultimo);
    }
    SDL_FreeSurface(lienzo);
}

TEST(MarinosCiclo, DiveStepsBackFromWhereverItIs) {
    Laminas laminas;
    Marinos m(7);
    laminas.llenar(m, 7, 30, 30);
    m.iniciar();
    m.setActivo(1);
    m.setTiempoEsconderse(180);
    m.setMoverY(0);
    std::vector<int> frames;
    for (int ciclo = 1; ciclo <= 187; ciclo++) {
        m.mover();
        // Drawing with no surface still advances the picture and dive logic, so the cycle can be
        // checked without a canvas.
        m.dibujar(nullptr);
        // The cycles from 178 on cover the last rising pictures and the whole dive. Inactive
        // cycles are recorded as -1.
        if (ciclo >= 178) frames.push_back(m.getActivo() ? m.getActualFrame() : -1);
    }
    // 178 and 179: 5; on 180 up to 6 and back to 5, then 4, 3, 2, 1; on 185
    // the step up to 2 is undone; 0; gone.
    EXPECT_EQ(frames, (std::vector<int>{5, 5, 5, 4, 3, 2, 1, 1, 0, -1}));
}

// Model m starts at picture 2m. The first straight run picks 2m+1 when its dy is 0 or upward and
// keeps 2m when dy is downward. For example, model 13 with dy -1 gives 27.
TEST(CocheSimpleCiclo, ModelsPictureUpOrDownAndOnlyStraightRuns) {
    const struct {
        int modelo, dy, frame;
    } casos[] = {{5, -4, 11}, {5, 6, 10}, {5, 0, 11}, {0, 2, 0}, {13, -1, 27}};
    for (const auto& c : casos) {
        Laminas laminas;
        CocheSimple coche(28);
        laminas.llenar(coche, 28, 30, 50);
        // The pictures are loaded before the model is chosen, so the frame that selCoche sets can
        // be read back.
        coche.selCoche(c.modelo);
        EXPECT_EQ(coche.getActualFrame(), 2 * c.modelo);
        coche.addMovimiento(TM::recto, 10, 0, c.dy, -1);
        coche.addMovimiento(TM::recto, 10, 0, -c.dy, -1);  // only the first one turns it
        EXPECT_EQ(coche.getActualFrame(), c.frame) << "model " << c.modelo << ", dy " << c.dy;
        // Two entries of 10 cycles each make the second entry read 20. The count is the cycle at
        // which that entry ends, not its own length.
        EXPECT_EQ(coche.getMovimiento_Ciclos(1), 20);
    }

    // This car has no pictures. Only its path is checked here.
    CocheSimple coche(28);
    coche.selCoche(3);
    coche.setX(100);
    coche.addMovimiento(TM::recto, 5, 0, -4, -1);
    coche.addMovimiento(TM::parar, 5, 3, 3, -1);
    coche.addMovimiento(TM::rectoApuntando, 5, 3, 3, -1);
    coche.addMovimiento(TM::recto, 5, 2, 1, -1);
    EXPECT_EQ(coche.getNumMovimientos(), 4);  // no automatic entries
    // Twenty moves run through all four entries of 5 cycles. Only the two straight runs move the
    // car: the first adds -4 × 5 to y, and the last adds +10 to x and +5 to y. The stop and aimed
    // entries leave it in place.
    for (int i = 0; i < 20; i++) coche.mover(999);
    EXPECT_EQ(coche.getX(), 100 + 2 * 5);
    EXPECT_EQ(coche.getY(), -4 * 5 + 5);

    // A restart clears the picture but keeps the chosen model, and it sets the hit count to 2.
    coche.iniciar();
    EXPECT_EQ(coche.getActualFrame(), 0);
    EXPECT_EQ(coche.modelo, 3);
    EXPECT_EQ(coche.impactosParaMorir, 2);
}

TEST(ConchaCiclo, SwimsOpenSinksClosedAndTakesNoHitsClosed) {
    Laminas laminas;
    Concha c(5);
    laminas.llenar(c, 5, 40, 40);
    c.setActivo(1);
    c.setTipoElemento(TipoElemento::konsha);
    // The shell swims for 20 cycles at 1 px right and 3 px down. It then stops for 30 cycles and
    // sinks closed. After that it swims left at 3 px down with no end.
    c.addMovimiento(TM::recto, 20, 1, 3, -1);
    c.addMovimiento(TM::parar, 30, 5, 5, -1);
    c.addMovimiento(TM::recto, -1, -1, 3, 0);
    EXPECT_EQ(c.getNumMovimientos(), 3);
    std::vector<int> frames;
    std::vector<float> y;
    for (int ciclo = 1; ciclo <= 76; ciclo++) {
        c.mover();
        c.dibujar(nullptr);
        frames.push_back(c.getActualFrame());
        y.push_back(c.getY());
        if (ciclo == 30) {
            EXPECT_TRUE(c.cerrada);
            // A hit on the closed shell takes nothing. The call returns 0 and the count stays at
            // 10.
            EXPECT_EQ(c.addImpactosParaMorir(nullptr, nullptr, nullptr), 0);
            EXPECT_EQ(c.impactosParaMorir, 10);
        }
        if (ciclo == 60) {
            EXPECT_FALSE(c.cerrada);
            // Open again, the same hit counts, and 9 are left.
            EXPECT_EQ(c.addImpactosParaMorir(nullptr, nullptr, nullptr), 9);
        }
    }
    EXPECT_EQ(y[19], 60);       // 3 px a cycle while swimming
    EXPECT_EQ(y[49], 60 + 60);  // 2 px a cycle while sinking
    // Cycle 51 is the first one of the last entry, so y is 120 + 3.
    EXPECT_EQ(y[50], 123);
    // The x position is +20 from the first entry and -1 over each of the 26 cycles from 51 to 76.
    // The stop in between leaves x alone.
    EXPECT_EQ(c.getX(), 20 - 26);
    // Every 4 cycles: open 0, 1, 2, 1, 0 ...; closed up to 4; open again it
    // starts over from 0.
    std::vector<int> cadaCuatro;
    // Every fourth recorded frame covers cycles 4, 8 and so on up to 76. Index ciclo-1 holds the
    // frame after that cycle.
    for (int ciclo = 4; ciclo <= 76; ciclo += 4) cadaCuatro.push_back(frames[size_t(ciclo - 1)]);
    // Closed from cycle 21, the pictures keep rising past 2 to 3 and hold at 4. Reopened at cycle
    // 51, they start again at 0, so cycle 52 shows 1.
    EXPECT_EQ(cadaCuatro, (std::vector<int>{1, 2, 1, 0, 1, 2, 3, 4, 4, 4, 4, 4, 1, 2, 1, 0, 1, 2, 1}));
}

TEST(ConstruccionesCiclo, PicturesFlipWithTheGroundAndOnlyTheHutShowsAHit) {
    const struct {
        int tipo, frames, periodo, impactos;
        bool muestraImpacto;
    } casos[] = {
        {TipoElemento::caseta, 3, 3, 8, true},
        {TipoElemento::barrera0, 2, 7, 5, false},
        {TipoElemento::barrera2, 2, 7, 5, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Laminas laminas;
        // Each case makes the sprite with exactly the number of pictures that its flips and hit
        // picture use.
        Construcciones e(c.frames);
        laminas.llenar(e, c.frames, 40, 40);
        EXPECT_EQ(e.impactosParaMorir, 1);  // its loader sets the count
        e.setTipoElemento(c.tipo);
        e.iniciar();
        // The restart sets the count by type: 8 for the hut and 5 for each barrier.
        EXPECT_EQ(e.impactosParaMorir, c.impactos);
        e.setActivo(1);
        int antes = 0;
        for (int ciclo = 1; ciclo <= 21; ciclo++) {
            e.mover();
            // The hit comes after the move and before the draw, so the hut's hit picture shows on
            // that same cycle.
            if (ciclo == 10) e.addImpactosParaMorir(nullptr, nullptr, nullptr);
            e.dibujar(nullptr);
            // A flip shows 1 after 0 and 0 after anything else.
            int esperado = ciclo % c.periodo == 0 ? (antes == 0 ? 1 : 0) : antes;
            if (ciclo == 10 && c.muestraImpacto) esperado = 2;
            EXPECT_EQ(e.getActualFrame(), esperado) << "cycle " << ciclo;
            antes = e.getActualFrame();
        }
        // The sprite has scrolled to 42, which matches 21 cycles of 2 px each.
        EXPECT_EQ(e.getY(), 42);
        EXPECT_EQ(e.impactosParaMorir, c.impactos - 1);
    }
}

TEST(MinaCiclo, DriftsSurfacesAndSinksAway) {
    const struct {
        const char* nombre;
        int direccion;  // -1: not called
        float paso;
    } casos[] = {{"made with a frame count", -1, 2}, {"told 1", 1, -2}, {"told 0", 0, 2}, {"told 7", 7, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Laminas laminas;
        Mina m(10);
        laminas.llenar(m, 10, 20, 20);
        m.setTipoElemento(TipoElemento::mina);
        m.iniciar();
        m.setActivo(1);
        m.setX(200);
        if (c.direccion >= 0) m.direccion(c.direccion);
        int superficie = 0, ultimo = 0;
        for (int ciclo = 1; ciclo <= 200 && m.getActivo(); ciclo++) {
            m.mover();
            // The x position is checked after the move and before the draw. It grows by paso every
            // cycle, starting at 200.
            EXPECT_EQ(m.getX(), 200 + c.paso * float(ciclo));
            m.dibujar(nullptr);
            // Cycle 36 is the first draw that shows the surfaced picture 9.
            if (m.getActualFrame() == 9 && superficie == 0) superficie = ciclo;
            if (m.getActivo()) ultimo = ciclo;
            if (ciclo == 50) {
                EXPECT_EQ(m.getActualFrame(), 9);
            }
            if (ciclo == 51) {
                EXPECT_EQ(m.getFantasma(), 0);  // solid only while surfaced
            }
            if (ciclo == 120) {
                EXPECT_EQ(m.getFantasma(), 1);
            }
        }
        EXPECT_EQ(superficie, 36);
        // The mine is last active after cycle 139. It then ends on picture 0 and keeps its 8 hits.
        EXPECT_EQ(ultimo, 139);
        EXPECT_EQ(m.getActualFrame(), 0);
        EXPECT_EQ(m.impactosParaMorir, 8);
    }
    // The default twin picks its drift at random, but always 2 px.
    for (int i = 0; i < 8; i++) {
        Mina m;
        // Squaring accepts either sign. Only the 2 px size is fixed.
        EXPECT_EQ(m.direccionX * m.direccionX, 4);
    }
}

// Floats need the data folder: each loads its own tractor picture.
class CarrozaCiclo : public MundoEnemigos {
protected:
    void SetUp() override {
        MundoEnemigos::SetUp();
        // The float's pictures and its three damage sprites get separate colour ranges. This lets
        // a single pixel tell which sprite was drawn there.
        laminas.llenar(c, 16, 180, 100);  // colours 0 to 15
        laminas.llenar(*c.fuego0, 3, 10, 10);  // 16 to 18
        laminas.llenar(*c.humo, 3, 10, 10);    // 19 to 21
        laminas.llenar(*c.fuego1, 3, 10, 10);  // 22 to 24
        c.setTipoElemento(TipoElemento::carroza);
        c.iniciar();
        c.setActivo(1);
        c.setX(150);
        // Starting at y -100 keeps the float above the area where the play area would reset it.
        c.setY(-100);
    }

    Laminas laminas;
    Carroza c{16};
};

TEST_F(CarrozaCiclo, SlowsDownForAWhileAndRocksItsPictures) {
    ASSERT_NE(c.tractor->getSurface(), nullptr);
    c.selCarroza(ModeloCarroza::c_mar);
    std::vector<int> frames;
    for (int ciclo = 1; ciclo <= 200; ciclo++) {
        const float y = c.getY();
        c.mover(0);
        // The float falls 3 px per move, but only 1 px on cycles 91 to 189.
        EXPECT_EQ(c.getY() - y, ciclo > 90 && ciclo <= 189 ? 1 : 3) << "cycle " << ciclo;
        c.setY(y);  // stay on screen
        c.dibujar(lienzo());
        // Every eighth picture is taken. The sea model rocks 9, 10, 9, 8 and back.
        if (ciclo % 8 == 0) frames.push_back(c.getActualFrame());
    }
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 7), (std::vector<int>{9, 10, 9, 8, 9, 10, 9}));
}

TEST_F(CarrozaCiclo, TractorPullsFromUnderItsMiddle) {
    c.setX(150.6f);
    c.setY(40.2f);
    SDL_Surface* l = lienzo();
    c.dibujar(l);
    const int tw = c.tractor->getAncho();
    // The tractor is centred under the float's 180 px width and hangs from its 100 px bottom edge.
    // The test compares the float coordinates directly, without rounding.
    EXPECT_EQ(c.tractor->getX(), 150.6f + float(90 - tw / 2));
    EXPECT_EQ(c.tractor->getY(), 40.2f + 100);
    EXPECT_EQ(ayudas::rgb(l, 200, 100), Laminas::colorDe(c.getActualFrame()));  // over the tractor
}

TEST_F(CarrozaCiclo, DamageSpritesShowAsTheHitsRunOutAtEachModelsPlaces) {
    const struct {
        int modelo, impactos;
        bool fuego0, humo, fuego1;
        int x0, y0, xh, yh, x1, y1;
    } casos[] = {
        {ModeloCarroza::c_castillo, 25, false, false, false, 10, 5, 70, 55, 60, 95},
        {ModeloCarroza::c_castillo, 24, true, false, false, 10, 5, 70, 55, 60, 95},
        {ModeloCarroza::c_barco, 17, true, true, false, 10, 5, 70, 55, 60, 95},
        {ModeloCarroza::c_mar, 9, true, true, true, 10, 5, 70, 55, 60, 95},
        {ModeloCarroza::c_demonio, 9, true, true, true, 65, 5, 145, 55, 70, 95},
        {ModeloCarroza::c_demonio, 18, true, false, false, 65, 5, 145, 55, 70, 95},
    };
    auto de = [](Uint32 color, int primero) {
        for (int i = primero; i < primero + 3; i++)
            if (color == Laminas::colorDe(i)) return true;
        return false;
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << "model " << k.modelo << ", " << k.impactos << " hits left");
        // Each case starts from a fresh float, so damage shown in one case does not carry into the
        // next.
        c.iniciar();
        c.setActivo(1);
        c.selCarroza(k.modelo);
        // Fire 0 shows from 24 hits left, smoke from 17 and fire 1 from 9 for the models checked
        // here. The demon with 18 left shows only fire 0.
        c.setImpactosParaMorir(k.impactos);
        c.setY(0);
        SDL_Surface* l = lienzo();
        c.dibujar(l);
        // Each sample is 5 px inside a 10 by 10 damage sprite. The sprite sits at its model's
        // offset from the float's x of 150 and y of 0.
        EXPECT_EQ(de(ayudas::rgb(l, 150 + k.x0 + 5, k.y0 + 5), 16), k.fuego0);
        EXPECT_EQ(de(ayudas::rgb(l, 150 + k.xh + 5, k.yh + 5), 19), k.humo);
        EXPECT_EQ(de(ayudas::rgb(l, 150 + k.x1 + 5, k.y1 + 5), 22), k.fuego1);
    }
}

TEST_F(CarrozaCiclo, WreckStaysOnTheRoadUntilItLeavesThePlayArea) {
    c.selCarroza(ModeloCarroza::c_demonio);
    c.setTipoRegalo(TipoAgregador::agVida);
    c.setY(100);
    int golpes = 0;
    while (c.addImpactosParaMorir(audio, &juego, explosion) > 0) golpes++;
    // The last hit, the one that returns 0, brings the total for the demon to 30.
    EXPECT_EQ(golpes + 1, 30);
    EXPECT_EQ(c.getActivo(), 1);
    // The wreck stays active but becomes a ghost and keeps its gift until it leaves.
    EXPECT_EQ(c.getFantasma(), 1);
    EXPECT_EQ(c.getTipoRegalo(), TipoAgregador::agVida);
    for (int ciclo = 1; ciclo <= 200 && c.getActivo(); ciclo++) {
        c.mover(0);
        c.dibujar(lienzo());
        // While it rolls on, the picture stays fixed at the demon's wreck picture.
        EXPECT_EQ(c.getActualFrame(), 7);  // the demon's wreck
    }
    // Out of the play area (y above 2h + 475): reset, and its draw still runs.
    c.setY(800);
    c.dibujar(lienzo());
    EXPECT_EQ(c.getActivo(), 0);
    EXPECT_EQ(c.getFantasma(), 0);
    // Leaving restores a new float: 30 hits, step 1 and no gift. It keeps the chosen model.
    EXPECT_EQ(c.impactosParaMorir, 30);
    EXPECT_EQ(c.paso, 1);
    EXPECT_EQ(c.modelo, ModeloCarroza::c_demonio);
    EXPECT_EQ(c.getTipoRegalo(), TipoAgregador::ninguno);
}

TEST_F(CarrozaCiclo, ABombThatCatchesAWreckScoresSoundsAndExplodesNothingMore) {
    c.setY(100);
    juego.setPuntos(0);
    while (c.addImpactosParaMorir(audio, &juego, explosion) > 0) {
    }
    // Destroying the float scores 500 and starts 5 explosions.
    EXPECT_EQ(juego.getPuntos(), 500);
    int activas = 0;
    for (Elemento* e : explosion->explosiones) activas += e->getActivo();
    EXPECT_EQ(activas, 5);
    callar();
    // Setting the clip flag to 1 means any later change by a hit would show up below.
    juego.setHacerClip(1);

    // The bomb hits an active member up to 6 times while the last hit left
    // some: a wreck answers its first hit with nothing left.
    for (int bomba = 0; bomba < 3; bomba++) {
        int quedan = 1;
        // The inner loop mimics one bomb. It hits up to 6 times, stopping as soon as a hit returns
        // 0 or less.
        for (int n = 0; n < 6 && quedan > 0; n++) quedan = c.addImpactosParaMorir(audio, &juego, explosion);
        EXPECT_LE(quedan, 0);
    }
    EXPECT_EQ(juego.getPuntos(), 500);
    // No further score, boss explosion sound, clip change or new explosion comes from hitting the
    // wreck.
    EXPECT_EQ(vecesSonando(EfectoSonido::exp_jefes), 0);
    EXPECT_EQ(juego.getHacerClip(), 1);
    int despues = 0;
    for (Elemento* e : explosion->explosiones) despues += e->getActivo();
    EXPECT_EQ(despues, 5);
    EXPECT_EQ(c.getActivo(), 1);
}

}  // namespace
