// The weather: how long fog and clouds last, the snow ramp, particles that
// fall and come back while on and stand hidden while off, the pictures each
// sprite shows, and pictures freed once however often a mission reloads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "Apoyo.h"
#include "Elemento.h"
#include "Tiempo.h"

using namespace escenario;

namespace {

// Each test gets a Tiempo with every weather layer loaded. The fixed seed makes any values the
// loaders take from std::rand repeat on every run, so the exact speed ranges and picture counts
// checked below stay stable.
class TiempoTest : public EscenarioTest {
protected:
    void SetUp() override {
        EscenarioTest::SetUp();
        enlazar({"nubes.zma", "tiempo.zim"});
        std::srand(2024);
        // The text collected around the five loaders must be empty. A loader that prints anything,
        // even a warning, fails every test in this fixture.
        EXPECT_EQ(ayudas::salidaDe([&] {
                      tiempo.CargarCarnaval();
                      tiempo.CargarNieve();
                      tiempo.CargarLluvia();
                      tiempo.CargarNiebla();
                      tiempo.CargarNubes();
                  }),
                  "");
    }
    // Sums getActivo over the first n elements. The tests read the sum as the count of particles
    // switched on.
    static int activos(Elemento* const* e, int n) {
        int a = 0;
        for (int i = 0; i < n; i++) a += e[i]->getActivo();
        return a;
    }
    // Sums contadorDibujo over the first n elements. The counter only grows when an element is
    // drawn, so an unchanged sum between two reads means nothing in the array was drawn.
    static int dibujos(Elemento* const* e, int n) {
        int d = 0;
        for (int i = 0; i < n; i++) d += e[i]->contadorDibujo;
        return d;
    }

    Tiempo tiempo;
};

// Each case starts one effect, draws it for up to 2000 frames and records the first frame whose
// draw left its speed at 0. For fog from 150 that is 806, which is 657 drawn frames at 3 per
// frame.
TEST_F(TiempoTest, FogAndCloudsDriftDownOnceForTheirFrames) {
    struct {
        const char* nombre;
        int inicio;       // frame of the start, as the game core triggers it
        int ultimoCuadro;  // the last frame that draws it
        void (Tiempo::*play)();
        void (Tiempo::*dibujar)(SDL_Surface*);
        int Tiempo::*velocidad;
    } casos[] = {
        {"fog at 150", 150, 806, &Tiempo::playNiebla, &Tiempo::dibujarNiebla, &Tiempo::velocidadNiebla},
        {"fog again at 3800", 3800, 4456, &Tiempo::playNiebla, &Tiempo::dibujarNiebla, &Tiempo::velocidadNiebla},
        {"clouds at 2300", 2300, 3410, &Tiempo::playNubes, &Tiempo::dibujarNubes, &Tiempo::velocidadNubes},
    };
    // The cases share one Tiempo and run in order. The second fog case therefore also checks that
    // playNiebla starts fog again after it has stopped by itself.
    for (const auto& c : casos) {
        (tiempo.*c.play)();
        EXPECT_EQ(tiempo.*c.velocidad, 3) << c.nombre;
        int ultimo = -1;
        // 2000 frames reach well past every expected stop. If ultimo is still -1 afterwards, the
        // effect never stopped.
        for (int cuadro = c.inicio; cuadro < c.inicio + 2000; cuadro++) {
            (tiempo.*c.dibujar)(pantalla);
            // Only the first frame at speed 0 is kept. Later frames that are still at 0 do not
            // overwrite it.
            if (tiempo.*c.velocidad == 0 && ultimo < 0) ultimo = cuadro;
        }
        EXPECT_EQ(ultimo, c.ultimoCuadro) << c.nombre;
    }
    // Worked numbers: fog bank 5 moved 657 times by 3 from -1490, ending at 481. Cloud 19 moved
    // 1111 times (frames 2300..3410) by 3 from -2850, ending at 483.
    EXPECT_EQ(tiempo.niebla[5]->y, -1490 + 3 * 657);
    EXPECT_EQ(tiempo.listaNubes[19]->y, -2850 + 3 * 1111);

    // Started again: from the start positions, drawn while within limits.
    tiempo.playNiebla();
    // playNiebla puts the banks back at fixed start positions, whatever positions the earlier runs
    // left them at.
    EXPECT_EQ(tiempo.niebla[0]->x, -80);
    EXPECT_EQ(tiempo.niebla[0]->y, -400);
    EXPECT_EQ(tiempo.niebla[3]->x, 0);
    EXPECT_EQ(tiempo.niebla[3]->y, -1120);
    const int antes = tiempo.niebla[0]->contadorDibujo;
    for (int k = 0; k < 100; k++) tiempo.dibujarNiebla(pantalla);
    // Bank 0 must have been drawn at least once in 100 frames after the restart, so it lies within
    // its drawing limits early on.
    EXPECT_GT(tiempo.niebla[0]->contadorDibujo, antes);

    // iniciar stops it at once, and the banks stay where they are.
    const float y = tiempo.niebla[2]->y;
    // iniciar clears the fog speed without moving anything. The next dibujarNiebla then leaves
    // bank 2 exactly where it was.
    tiempo.iniciar();
    tiempo.dibujarNiebla(pantalla);
    EXPECT_EQ(tiempo.velocidadNiebla, 0);
    EXPECT_EQ(tiempo.niebla[2]->y, y);
}

// Snow does not switch on all at once. The table gives the number of flakes that are on after each
// frame, starting at 16 and ending at 160 at frame 200. The count does not grow at frame 140.
TEST_F(TiempoTest, SnowComesInByTheRamp) {
    tiempo.playNieve();
    // Frame (from 0) -> flakes on after it.
    const std::pair<int, int> pasos[] = {{0, 16},   {1, 16},   {19, 16},  {20, 32},  {21, 32},  {40, 48},
                                         {119, 96}, {120, 112}, {139, 112}, {140, 112}, {159, 112}, {160, 128},
                                         {180, 144}, {199, 144}, {200, 160}, {500, 160}};
    // cuadro carries over from step to step, so each step draws only the frames since the last
    // one. For example, {20, 32} draws only frame 20, after {19, 16} drew frames 2..19.
    int cuadro = 0;
    for (const auto& p : pasos) {
        // The bound includes p.first, so the count is read after frame p.first has been drawn.
        for (; cuadro <= p.first; cuadro++) tiempo.dibujarNieve(pantalla);
        EXPECT_EQ(activos(tiempo.nieve, Tiempo::numNieve), p.second) << "frame " << p.first;
    }
    // A flake first moves in the frame after it came on.
    tiempo.playNieve();
    // After a restart, the first draw must move flake 0.
    const float y = tiempo.nieve[0]->y;
    tiempo.dibujarNieve(pantalla);
    EXPECT_NE(tiempo.nieve[0]->y, y);
}

// Each zone gives where particles start, the range their speeds cover under the fixed seed, and
// the area they return to after passing the bottom. Rain starts over a much taller area and falls
// faster.
TEST_F(TiempoTest, ParticlesStartAndComeBackWithinTheirAreas) {
    struct Zona {
        const char* nombre;
        Elemento* const* p;
        int n;
        int anchoInicio, altoInicio, minDX, maxDX, minDY, maxDY;
        void (Tiempo::*play)();
        void (Tiempo::*dibujar)(SDL_Surface*);
        int anchoVuelta, altoVuelta;
    } zonas[] = {
        {"snow", tiempo.nieve, Tiempo::numNieve, 520, 10, -3, 3, 3, 4, &Tiempo::playNieve, &Tiempo::dibujarNieve, 650,
         10},
        {"confetti", tiempo.carnaval, Tiempo::numCarnaval, 520, 10, -3, 3, 3, 4, &Tiempo::playCarnaval,
         &Tiempo::dibujarCarnaval, 480, 10},
        {"rain", tiempo.lluvia, Tiempo::numLluvia, 520, 480, -3, 0, 4, 6, &Tiempo::playLluvia,
         &Tiempo::dibujarLluvia, 650, 600},
    };
    for (const Zona& z : zonas) {
        std::set<int> dxs, dys;
        for (int i = 0; i < z.n; i++) {
            Elemento* e = z.p[i];
            EXPECT_GE(e->x, 0) << z.nombre;
            EXPECT_LT(e->x, z.anchoInicio) << z.nombre;
            EXPECT_GE(e->y, 0) << z.nombre;
            EXPECT_LT(e->y, z.altoInicio) << z.nombre;
            // int() truncates toward zero, so these sets hold whole-number speeds. The checked
            // extremes are those truncated values.
            dxs.insert(int(e->dx));
            dys.insert(int(e->dy));
            // Loading alone switches no particle on.
            EXPECT_EQ(e->getActivo(), 0) << z.nombre << ": off until started";
        }
        EXPECT_EQ(*dxs.begin(), z.minDX) << z.nombre;
        EXPECT_EQ(*dxs.rbegin(), z.maxDX) << z.nombre;
        EXPECT_EQ(*dys.begin(), z.minDY) << z.nombre;
        EXPECT_EQ(*dys.rbegin(), z.maxDY) << z.nombre;

        // One particle past the bottom: it comes back within the area, at
        // its own speed.
        (tiempo.*z.play)();
        // 201 frames reach past frame 200, where the snow ramp has switched on every flake.
        // Particle 0 is therefore active for every zone.
        for (int k = 0; k < 201; k++) (tiempo.*z.dibujar)(pantalla);
        Elemento* e = z.p[0];
        const float dx = e->dx, dy = e->dy;
        // Puts the particle one dy short of past the limit, so one more step carries it beyond
        // getLimiteInf(). With dy 4, y becomes limit - 3 and one step lands at limit + 1.
        e->y = float(e->getLimiteInf() - dy + 1);
        (tiempo.*z.dibujar)(pantalla);
        EXPECT_GE(e->x, 0) << z.nombre;
        EXPECT_LT(e->x, z.anchoVuelta) << z.nombre;
        EXPECT_GE(e->y, 0) << z.nombre;
        EXPECT_LT(e->y, z.altoVuelta) << z.nombre;
        // Coming back changes the position but keeps the particle's own speeds.
        EXPECT_EQ(e->dx, dx);
        EXPECT_EQ(e->dy, dy);
    }
}

TEST_F(TiempoTest, AnOverlaySwitchedOffMovesNothingAndShowsNothing) {
    tiempo.playCarnaval();
    // Confetti, unlike snow, switches every piece on in its first call.
    EXPECT_EQ(activos(tiempo.carnaval, Tiempo::numCarnaval), Tiempo::numCarnaval) << "all at once";
    for (int k = 0; k < 30; k++) tiempo.dibujarCarnaval(pantalla);
    tiempo.stopCarnaval();
    std::vector<float> x, y;
    for (Elemento* e : tiempo.carnaval) {
        x.push_back(e->x);
        y.push_back(e->y);
    }
    const int dibujado = dibujos(tiempo.carnaval, Tiempo::numCarnaval);
    // Reseeds with a drawn value, draws 30 frames, and then reads the next rand. The next lines
    // reseed the same way and read again. The two values match only if the stopped dibujarCarnaval
    // made no std::rand call at all.
    const int semilla = std::rand();
    std::srand(unsigned(semilla));
    for (int k = 0; k < 30; k++) tiempo.dibujarCarnaval(pantalla);
    EXPECT_EQ(dibujos(tiempo.carnaval, Tiempo::numCarnaval), dibujado) << "every piece vanishes in the same frame";
    const int siguiente = std::rand();
    std::srand(unsigned(semilla));
    EXPECT_EQ(siguiente, std::rand()) << "no respawn drawn";
    for (int i = 0; i < Tiempo::numCarnaval; i++) {
        EXPECT_EQ(tiempo.carnaval[i]->x, x[size_t(i)]);
        EXPECT_EQ(tiempo.carnaval[i]->y, y[size_t(i)]);
    }
    // Started again, the pieces go on from where they were.
    tiempo.playCarnaval();
    tiempo.dibujarCarnaval(pantalla);
    // The saved y plus exactly one dy shows that playCarnaval did not reset positions.
    EXPECT_EQ(tiempo.carnaval[7]->y, y[7] + tiempo.carnaval[7]->dy);

    tiempo.playLluvia();
    tiempo.playNieve();
    tiempo.iniciar();
    // iniciar clears the layer flags of rain, snow and confetti together.
    EXPECT_EQ(tiempo.lluviaActiva + tiempo.nieveActiva + tiempo.carnavalActivo, 0);
    const int todos = dibujos(tiempo.lluvia, Tiempo::numLluvia) + dibujos(tiempo.nieve, Tiempo::numNieve);
    tiempo.dibujarLluvia(pantalla);
    tiempo.dibujarNieve(pantalla);
    EXPECT_EQ(dibujos(tiempo.lluvia, Tiempo::numLluvia) + dibujos(tiempo.nieve, Tiempo::numNieve), todos);
    // iniciar leaves each drop's own flag set. Only the layer flag keeps dibujarLluvia from
    // drawing.
    EXPECT_EQ(activos(tiempo.lluvia, Tiempo::numLluvia), Tiempo::numLluvia) << "the drops keep their flags";
}

TEST_F(TiempoTest, EachSpriteShowsItsPictureAndEachPictureIsFreedOnce) {
    // Fog banks 4 and 5 show the pictures of banks 0 and 1; banks 2 and 3
    // show niebla3 and niebla2.
    EXPECT_EQ(tiempo.niebla[4]->getSurface(), tiempo.niebla[0]->getSurface());
    // Banks 0..3 must hold four different pictures. Every cloud shares the picture of cloud 0.
    EXPECT_EQ(tiempo.niebla[5]->getSurface(), tiempo.niebla[1]->getSurface());
    std::set<SDL_Surface*> niebla;
    for (int b = 0; b < 4; b++) niebla.insert(tiempo.niebla[b]->getSurface());
    EXPECT_EQ(niebla.size(), 4u);
    for (Elemento* n : tiempo.listaNubes) EXPECT_EQ(n->getSurface(), tiempo.listaNubes[0]->getSurface());

    // Confetti: papelillo0 for the multiples of 6, then of 5, 7, 4; the
    // rest papelillo5; papelillo4 nowhere.
    std::map<SDL_Surface*, int> cuantos;
    // The counts fit 60 pieces numbered 0..59, each given the picture of the first rule it
    // matches. Multiples of 6 give 10 pieces. Multiples of 5 that are not of 6 give 10. Multiples
    // of 7 left over give 6 (7, 14, 21, 28, 49, 56). Multiples of 4 left over give 6 (4, 8, 16,
    // 32, 44, 52). The other 28 pieces take the rest.
    for (Elemento* e : tiempo.carnaval) cuantos[e->getSurface()]++;
    const SDL_Surface* cero = tiempo.carnaval[0]->getSurface();
    EXPECT_EQ(cuantos[tiempo.carnaval[0]->getSurface()], 10);
    EXPECT_EQ(cuantos[tiempo.carnaval[5]->getSurface()], 10);
    EXPECT_EQ(cuantos[tiempo.carnaval[7]->getSurface()], 6);
    EXPECT_EQ(cuantos[tiempo.carnaval[4]->getSurface()], 6);
    EXPECT_EQ(cuantos[tiempo.carnaval[1]->getSurface()], 28);
    EXPECT_EQ(cuantos.size(), 5u);
    // 24 is a multiple of 6. 16 is a multiple only of 4 among the rules, so it shares piece 4's
    // picture.
    EXPECT_EQ(tiempo.carnaval[24]->getSurface(), cero);
    EXPECT_EQ(tiempo.carnaval[16]->getSurface(), tiempo.carnaval[4]->getSurface());

    int copos0 = 0;
    for (Elemento* e : tiempo.nieve) copos0 += e->getSurface() == tiempo.nieve[0]->getSurface();
    EXPECT_EQ(copos0, 27);
    for (Elemento* e : tiempo.lluvia) EXPECT_EQ(e->getSurface(), tiempo.lluvia[0]->getSurface());

    // A mission change unloads fog and clouds, twice over at times, and the
    // next mission loads them again: the count of fog pictures comes back.
    for (int vuelta = 0; vuelta < 3; vuelta++) {
        // A second unLoad straight after the first must also leave nNiebla at 0 and every fog and
        // cloud picture null. Three rounds show that the load and unload cycle repeats cleanly.
        tiempo.unLoad();
        tiempo.unLoad();
        EXPECT_EQ(tiempo.nNiebla, 0);
        for (Elemento* b : tiempo.niebla) EXPECT_EQ(b->getSurface(), nullptr);
        for (Elemento* n : tiempo.listaNubes) EXPECT_EQ(n->getSurface(), nullptr);
        tiempo.CargarNiebla();
        tiempo.CargarNubes();
        // After a reload the count is back to 4, and bank 5 again holds a picture.
        EXPECT_EQ(tiempo.nNiebla, 4);
        EXPECT_NE(tiempo.niebla[5]->getSurface(), nullptr);
    }
    // Loaded twice without an unload in between: the first pictures go.
    tiempo.CargarNiebla();
    tiempo.CargarCarnaval();
    tiempo.CargarNieve();
    tiempo.CargarLluvia();
    // After a second load with no unLoad in between, bank 4 still shares bank 0's picture.
    EXPECT_EQ(tiempo.niebla[4]->getSurface(), tiempo.niebla[0]->getSurface());
}

// Draws 260 frames of clouds, fog and confetti over a plain background and saves a capture. It
// then expects ayudas::cajaDeTinta to find a box of nonzero width against that background colour.
TEST_F(TiempoTest, TheWeatherOverThePlayField) {
    tiempo.playNiebla();
    tiempo.playNubes();
    tiempo.playCarnaval();
    limpiar(0x3A7BC8);
    for (int k = 0; k < 260; k++) {
        // Clearing each frame keeps earlier positions from piling up in the capture. Clouds are
        // drawn first, so fog and confetti paint over them.
        limpiar(0x3A7BC8);
        tiempo.dibujarNubes(pantalla);
        tiempo.dibujarNiebla(pantalla);
        tiempo.dibujarCarnaval(pantalla);
    }
    capturar("tiempo_niebla_nubes_papelillos");
    EXPECT_NE(ayudas::cajaDeTinta(pantalla, 0x3A7BC8).w, 0);
}

}  // namespace
