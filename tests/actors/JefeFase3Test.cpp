// The three gods of mission 3 and the party pop-up: the fight values that
// iniciar gives, the idle loop and the attacks, the dance frame ranges, the
// timelines, the wreck, and the pop-up's show and rings; with the mends of
// the exclusive wreck branch and the attack flag cleared at death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Audio.h"
#include "Ayudas.h"
#include "BarraVidaEnemigo.h"
#include "BioPic.h"
#include "Fotos.h"
#include "FotosJefe.h"
#include "JefeFase3.h"
#include "MundoJefes.h"
#include "TipoElemento.h"

using jefes::MundoJefes;
using jefes::Tiros;

namespace {

// Each god as the level-3 loader sets it up.
struct Config {
    const char* raiz;
    // raiz is the picture name prefix and cifras the digit count of its numbers.
    int cifras, fotos;  // numbered pictures 1 to `fotos`, then the wreck
    const char* nombre;
    int xBarra, yBarra;
    // Each range is a first and last frame; principal holds the four idle poses, and numFiesta is
    // passed to setNumFramesMovimientoFiesta.
    int ataque1[2], ataque2[2], ataque3[2], fiesta[2], numFiesta, principal[4];
    // A periodo of 0 leaves the attack period as the god sets it, since SetUp calls
    // setCiclosRealizarAtaque only when periodo is non-zero.
    int x, y, periodo;
};
const Config configs[3] = {
    {"baco_", 4, 47, "Baco", 460, 15, {0, 14}, {15, 23}, {24, 38}, {39, 46}, 5, {0, 14, 0, 36}, 290, 50, 120},
    {"hercules_", 5, 51, "Hercules", 310, 15, {0, 14}, {15, 34}, {35, 44}, {45, 51}, 1, {0, 15, 34, 26}, 153, -25, 0},
    {"neptuno_", 4, 70, "Neptuno", 160, 15, {0, 17}, {18, 42}, {43, 54}, {55, 70}, 15, {0, 28, 16, 17}, -60, -15, 150},
};

class DiosesTest : public MundoJefes {
protected:
    // Loads each god's pictures once per suite: numbered pictures 1 to fotos go to indices 0 to
    // fotos - 1, then the wreck picture. Baco's 47 pictures therefore sit at 0 to 46 and his wreck
    // at 47, the index passed to setFrameExplotado.
    static void SetUpTestSuite() {
        MundoJefes::SetUpTestSuite();
        for (int d = 0; d < 3; d++) {
            std::vector<std::string> nombres = fotosJefe::numeradas(configs[d].raiz, 1, configs[d].fotos, configs[d].cifras);
            nombres.push_back(std::string(configs[d].raiz) + "exp.zimp");
            for (const std::string& n : nombres) {
                Frame f;
                f.loadFromRAR("data/jefe3.zim", n.c_str());
                fotos_[d].push_back(f);
            }
        }
        for (const char* n : {"fuego0_0.zimp", "fuego0_1.zimp", "fuego0_2.zimp"}) {
            Frame f;
            f.loadFromRAR("data/carrozas.zim", n);
            fuego_.push_back(f);
        }
        for (const char* n : {"humo0.zimp", "humo1.zimp", "humo2.zimp"}) {
            Frame f;
            f.loadFromRAR("data/carrozas.zim", n);
            humo_.push_back(f);
        }
    }
    // The vectors are unloaded and also cleared, so a later run of the suite starts from empty
    // ones.
    static void TearDownTestSuite() {
        for (auto* v : {&fotos_[0], &fotos_[1], &fotos_[2], &fuego_, &humo_}) {
            for (Frame& f : *v) f.unLoad();
            v->clear();
        }
        MundoJefes::TearDownTestSuite();
    }
    // Every test gets three new gods built from the suite's shared frames and the loader's
    // settings, each bar created with a total of 220.
    void SetUp() override {
        MundoJefes::SetUp();
        for (int d = 0; d < 3; d++) {
            const Config& c = configs[d];
            auto j = std::make_unique<JefeFase3>(int(fotos_[d].size()));
            for (const Frame& f : fotos_[d]) j->addFrame(f);
            j->setFrameExplotado(c.fotos);
            j->setDios(d);
            j->crearBarraVida(pantalla, c.nombre, 220, c.xBarra, c.yBarra);
            j->setAtaque1(c.ataque1[0], c.ataque1[1]);
            j->setAtaque2(c.ataque2[0], c.ataque2[1]);
            j->setAtaque3(c.ataque3[0], c.ataque3[1]);
            j->setMovimientoFiesta(c.fiesta[0], c.fiesta[1]);
            j->setNumFramesMovimientoFiesta(c.numFiesta);
            for (int i = 0; i < 4; i++) j->setMovimientoPrincipal(i, c.principal[i]);
            if (c.periodo) j->setCiclosRealizarAtaque(c.periodo);
            j->setX(float(c.x));
            j->setY(float(c.y));
            for (const Frame& f : fuego_) j->fuego->addFrame(f);
            for (const Frame& f : humo_) j->humo->addFrame(f);
            dioses[d] = std::move(j);
        }
    }

    // One cycle of god d as the scene runs it: draw, then fire.
    Tiros ciclo(int d, SDL_Surface* s = nullptr) {
        dioses[d]->dibujar(s ? s : lienzo());
        return tirosDe([&] { dioses[d]->crearDisparo(disparos.get()); });
    }

    std::unique_ptr<JefeFase3> dioses[3];
    static std::vector<Frame> fotos_[3], fuego_, humo_;
};

std::vector<Frame> DiosesTest::fotos_[3], DiosesTest::fuego_, DiosesTest::humo_;

// iniciar sets 130 hits and a bar total of 130 in place of the loader's 220. All three gods attack
// first at cycle 140, even Baco and Neptuno, whose loader periods are 120 and 150. 65 hits halve
// the bar to a width of 30.
TEST_F(DiosesTest, EveryFightHasOneHundredAndThirtyHitsAndAnAttackEveryHundredAndForty) {
    for (int d = 0; d < 3; d++) {
        JefeFase3& j = *dioses[d];
        EXPECT_EQ(j.barraVida->totalVida, 220) << "the loader's total";
        j.iniciar();
        EXPECT_EQ(j.impactosParaMorir, 130);
        EXPECT_EQ(j.barraVida->totalVida, 130);
        EXPECT_EQ(j.barraVida->anchoVida(), 60);
        EXPECT_EQ(j.getActivo(), 1);
        int primerAtaque = 0;
        for (int c = 1; c <= 200 && !primerAtaque; c++) {
            ciclo(d);
            if (j.getEnAtaque()) primerAtaque = c;
        }
        EXPECT_EQ(primerAtaque, 140) << configs[d].nombre;
        for (int h = 0; h < 65; h++) j.addImpactosParaMorir(audio, &juego, explosion);
        EXPECT_EQ(j.barraVida->anchoVida(), 30);
    }
}

// Hercules changes idle pose every 7 cycles through principal 1, 2, 3 and 0. An attack steps one
// frame on cycles divisible by 3 until it holds its last frame, and the counter goes back to 1 on
// the cycle after 481.
TEST_F(DiosesTest, IdlePosesEverySevenAttackFramesEveryThreeAndTheCounterRunsToFourHundredEightyOne) {
    JefeFase3& j = *dioses[Dios::hercules];
    j.iniciar();
    std::vector<int> poses;
    for (int c = 1; c <= 28; c++) {
        ciclo(Dios::hercules);
        if (c % 7 == 0) poses.push_back(j.getActualFrame());
    }
    EXPECT_EQ(poses, (std::vector<int>{15, 34, 26, 0}));
    while (j.ciclos < 140) ciclo(Dios::hercules);
    ASSERT_TRUE(j.getEnAtaque());
    const int* a = j.tipoAtaque == 1 ? j.ataque1 : j.tipoAtaque == 2 ? j.ataque2 : j.ataque3;
    EXPECT_EQ(j.getActualFrame(), a[0]);
    int pasos = 0;
    while (j.getEnAtaque()) {
        const int antes = j.getActualFrame();
        ciclo(Dios::hercules);
        if (j.getActualFrame() != antes) {
            pasos++;
            EXPECT_EQ(j.ciclos % 3, 0);
            EXPECT_EQ(j.getActualFrame(), antes + 1);
        }
    }
    EXPECT_EQ(pasos, a[1] - a[0]);
    EXPECT_EQ(j.getActualFrame(), a[1]) << "the last attack frame holds";
    while (j.ciclos != 481) ciclo(Dios::hercules);
    ciclo(Dios::hercules);
    EXPECT_EQ(j.ciclos, 1);
}

TEST_F(DiosesTest, ANewAttackCutsShortTheOneStillRunning) {
    JefeFase3& j = *dioses[Dios::neptuno];
    j.iniciar();
    // With a period of 12, the attack started at cycle 12 is still running when the next one
    // starts at 24, and the new one must start from its first frame.
    j.setCiclosRealizarAtaque(12);
    std::srand(3);
    for (int c = 1; c <= 12; c++) j.dibujar(lienzo());
    ASSERT_TRUE(j.getEnAtaque());
    for (int c = 13; c <= 24; c++) j.dibujar(lienzo());
    const int* a = j.tipoAtaque == 1 ? j.ataque1 : j.tipoAtaque == 2 ? j.ataque2 : j.ataque3;
    EXPECT_TRUE(j.getEnAtaque());
    EXPECT_EQ(j.getActualFrame(), a[0]) << "back to the first frame of the new one";
}

// inicio lists the sampled frames of the climb and vaiven the loop that repeats after it.
struct Baile {
    int dios;
    std::vector<int> inicio;  // the frames of the first steps
    std::vector<int> vaiven;  // then over and over
};

// setFiesta puts each god on its first dance frame. Frames are sampled on cycles divisible by 3:
// Baco and Neptuno climb to their last frame and then alternate the last two, while Hercules
// climbs to 50 and bounces between 46 and 50.
TEST_F(DiosesTest, DancesClimbAndBounceWithinTheLoadersRanges) {
    const Baile bailes[] = {
        {Dios::baco, {39, 40, 41, 42, 43, 44, 45}, {44, 45}},
        {Dios::hercules, {45, 46, 47, 48, 49, 50}, {49, 48, 47, 46, 47, 48, 49, 50}},
        {Dios::neptuno, {55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69}, {68, 69}},
    };
    for (const Baile& b : bailes) {
        JefeFase3& j = *dioses[b.dios];
        j.iniciar();
        j.setFiesta(true);
        EXPECT_EQ(j.getActualFrame(), b.inicio[0]);
        std::vector<int> frames = {j.getActualFrame()};
        for (int d = 1; d <= 178; d++) {
            const Tiros t = ciclo(b.dios);
            EXPECT_TRUE(t.empty()) << "a dancing god fires nothing";
            EXPECT_FALSE(j.getEnAtaque()) << "nor attacks";
            if (j.ciclos % 3 == 0) frames.push_back(j.getActualFrame());
        }
        const size_t n = b.inicio.size();
        // At least the climb and two full rounds of the loop must have been sampled, so the
        // pattern check has something to test.
        ASSERT_GT(frames.size(), n + 2 * b.vaiven.size());
        EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + long(n)), b.inicio) << configs[b.dios].nombre;
        for (size_t i = n; i < frames.size(); i++)
            EXPECT_EQ(frames[i], b.vaiven[(i - n) % b.vaiven.size()]) << configs[b.dios].nombre << " step " << i;
        // Then it walks down to its first dance frame and stands idle.
        int d = 0;
        while (j.getFiesta()) {
            ciclo(b.dios);
            ASSERT_LT(++d, 200);
        }
        EXPECT_EQ(j.getActualFrame(), j.movimientoPrincipal[j.indicePrincipal]);
        // The dance lasts 178 cycles, and the god ends it idle, on its current main pose.
        EXPECT_EQ(j.tiempoFiesta, 178);
        EXPECT_FALSE(j.getEnAtaque());
    }
}

// Over two periods of 481 cycles Baco fires in 16 cycles, Hercules in 22 and Neptuno in 26. Each
// chosen entry fires at its cycle and 481 later, aimed from the centre read after that cycle's
// draw with target 0.
TEST_F(DiosesTest, EachGodFiresItsOwnTimelineFromItsCentreEveryFourHundredEightyOneCycles) {
    struct Elegido {
        int dios, ciclo, tipo, mov;
    } elegidos[] = {
        {Dios::baco, 30, 0, MovDisparo::cuatroRafagas},
        {Dios::baco, 470, TipoElemento::balaRotatoria, MovDisparo::abanico3Estrecho},
        {Dios::hercules, 260, 0, MovDisparo::dosRafagas},
        {Dios::hercules, 360, TipoElemento::balaRotatoria, MovDisparo::barrido},
        {Dios::neptuno, 300, TipoElemento::balaenemigo3, MovDisparo::cruz},
        {Dios::neptuno, 100, TipoElemento::balaenemigo2, MovDisparo::abanico3},
    };
    const int cuantos[3] = {8, 11, 13};
    for (int d = 0; d < 3; d++) {
        JefeFase3& j = *dioses[d];
        j.iniciar();
        std::map<int, Tiros> tiros;
        std::map<int, std::pair<float, float>> centro;
        for (int c = 1; c <= 962; c++) {
            j.dibujar(lienzo());
            centro[c] = {j.getCentroX(), j.getCentroY()};
            Tiros t = tirosDe([&] { j.crearDisparo(disparos.get()); });
            if (!t.empty()) tiros[c] = t;
        }
        EXPECT_EQ(int(tiros.size()), 2 * cuantos[d]) << configs[d].nombre;
        for (const Elegido& e : elegidos) {
            if (e.dios != d) continue;
            for (int c : {e.ciclo, e.ciclo + 481}) {
                ASSERT_TRUE(tiros.count(c)) << configs[d].nombre << " " << c;
                EXPECT_EQ(tiros[c], tirosDeLlamada(e.tipo, e.mov, centro[c].first, centro[c].second, 0));
            }
        }
    }
}

TEST_F(DiosesTest, TheLastHitLeavesABurningWreckThatNeitherFiresDancesNorAttacks) {
    JefeFase3& j = *dioses[Dios::baco];
    j.iniciar();
    // 141 cycles place the god one cycle into the attack that starts at 140.
    for (int c = 0; c < 141; c++) ciclo(Dios::baco);
    ASSERT_TRUE(j.getEnAtaque());
    const float cx = j.getCentroX(), cy = j.getCentroY();
    const int puntos = juego.getPuntos();
    for (int h = 1; h < 130; h++) ASSERT_EQ(j.addImpactosParaMorir(audio, &juego, explosion), 130 - h);
    juego.setHacerClip(1);
    EXPECT_EQ(j.addImpactosParaMorir(audio, &juego, explosion), 0);
    EXPECT_EQ(j.getFantasma(), 1);
    EXPECT_EQ(j.getActivo(), 1) << "the wreck stays";
    EXPECT_FALSE(j.getEnAtaque()) << "a god beaten mid-attack holds back no party";
    EXPECT_EQ(juego.getPuntos(), puntos + 1000);
    EXPECT_EQ(juego.getHacerClip(), 0);
    EXPECT_EQ(vecesSonando(EfectoSonido::exp_jefes), 1);
    // Six explosions around its centre: kind, offset.
    struct Estallido {
        int inicio, cantidad;
        // The pool slot for placement k of a kind is inicio + cantidad - 1 - k; kind 45 with 8
        // slots puts its first offset in slot 52 and the second in 51.
        std::vector<std::pair<int, int>> lugares;  // in the order they take the pool's slots, highest first
    } esperados[] = {{45, 8, {{-80, -40}, {-30, -80}}},
                     {135, 6, {{30, -80}}},
                     {53, 4, {{30, -20}, {20, -40}}},
                     {141, 6, {{-20, -30}}}};
    int activas = 0;
    for (Elemento* e : explosion->explosiones) activas += e->getActivo();
    // Six active explosions in all: two, one, two and one placements.
    EXPECT_EQ(activas, 6);
    for (const Estallido& e : esperados)
        for (size_t k = 0; k < e.lugares.size(); k++) {
            Elemento* x = explosion->explosiones[e.inicio + e.cantidad - 1 - int(k)];
            EXPECT_TRUE(x->getActivo());
            EXPECT_EQ(x->getX(), cx + float(e.lugares[k].first));
            EXPECT_EQ(x->getY(), cy + float(e.lugares[k].second));
        }

    // A party changes nothing on a wreck: its picture stays and it fires nothing.
    j.setFiesta(true);
    SDL_Surface* s = lienzo();
    for (int c = 0; c < 500; c++) {
        EXPECT_TRUE(ciclo(Dios::baco, s).empty());
        ASSERT_EQ(j.getActualFrame(), j.getFrameExplotado());
        EXPECT_FALSE(j.getEnAtaque());
    }
    EXPECT_EQ(j.fuego->getX(), j.getX() + 85);
    EXPECT_EQ(j.humo->getY(), j.getY() + 40);
    jefes::guardarFoto(s, "baco_restos");
}

// The block starts at cycle 20; from 20 to 70 only one cycle fires.
TEST_F(DiosesTest, ShotBlockSkipsFiringsNotDelaysThem) {
    JefeFase3& j = *dioses[Dios::hercules];
    j.iniciar();
    for (int c = 1; c < 20; c++) ciclo(Dios::hercules);
    j.bloquearDisparos();
    int disparos = 0;
    for (int c = 20; c <= 70; c++) disparos += !ciclo(Dios::hercules).empty();
    EXPECT_EQ(disparos, 1) << "20 and 40 fall in the block and are lost; 60 fires";
}

// Draws the three gods over one background and saves two pictures; none of them turns into a ghost
// in 150 cycles.
TEST_F(DiosesTest, SavesTheThreeGodsFighting) {
    for (auto& j : dioses) j->iniciar();
    SDL_Surface* s = lienzo();
    for (int c = 1; c <= 150; c++) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 70, 40));
        for (int d = 0; d < 3; d++) ciclo(d, s);
        if (c == 60 || c == 150) jefes::guardarFoto(s, "dioses_" + std::to_string(c));
    }
    for (auto& j : dioses) EXPECT_EQ(j->getFantasma(), 0);
}

// ---- The party pop-up ---------------------------------------------------------

class BioPicTest : public MundoJefes {
protected:
    void SetUp() override {
        MundoJefes::SetUp();
        // Four inout pictures and fifteen pico pictures make 19 frames, 0 to 18.
        std::vector<std::string> nombres = fotosJefe::numeradas("inout", 1, 4, 4);
        for (const std::string& n : fotosJefe::numeradas("pico", 1, 15, 3)) nombres.push_back(n);
        bio = std::make_unique<BioPic>(20);
        for (const std::string& n : nombres) {
            Frame f;
            f.loadFromRAR("data/jefe3.zim", n.c_str());
            bio->addFrame(f);
        }
        bio->setX(175);
        bio->setY(190);
    }
    void TearDown() override { Fotos::liberar({bio.get()}); }

    // One cycle as the scene runs it: fire, then draw. True when it drew.
    bool ciclo() {
        tiros = tirosDe([&] { bio->crearDisparo(disparos.get()); });
        SDL_Surface* s = lienzo();
        bio->dibujar(s);
        return ayudas::cajaDeTinta(s, 0).w > 0;
    }

    std::unique_ptr<BioPic> bio;
    Tiros tiros;
};

// After mostrarBioPic the pop-up waits 50 draws as an invisible ghost and emerges from frame 0 at
// draw 51. It is touchable through draw 178 and sinks untouchable from 179, ending on 3, 2, 1, 0.
// It draws on every cycle from 51 to its last draw, and afterwards its delay is back to 50 and its
// shots are cleared.
TEST_F(BioPicTest, WaitsEmergesLoopsHidesAndSinks) {
    EXPECT_EQ(bio->getActivo(), 0);
    EXPECT_FALSE(bio->getBiopicFuera());
    bio->mostrarBioPic();
    std::vector<int> frames;
    int dibujos = 0, ultimoDibujo = 0;
    for (int d = 1; d <= 50; d++) {
        EXPECT_FALSE(ciclo()) << d;
        EXPECT_EQ(bio->getFantasma(), 1);
    }
    for (int d = 51; bio->getBiopicFuera(); d++) {
        ASSERT_LT(d, 260);
        const bool dibujo = ciclo();
        if (dibujo) {
            dibujos++;
            ultimoDibujo = d;
        }
        if (d == 51) {
            EXPECT_EQ(bio->getActualFrame(), 0);
        }
        if (d < 179) {
            EXPECT_EQ(bio->getActivo(), 1) << d;
            EXPECT_EQ(bio->getFantasma(), 0);
        } else {
            EXPECT_EQ(bio->getActivo(), 0) << "sinking, it can no longer be touched";
        }
        // Frames are sampled every 4 of its cycles and also at draw 179, where sinking starts.
        if (bio->ciclos % 4 == 0 || d == 179) frames.push_back(bio->getActualFrame());
    }
    EXPECT_EQ(frames[0], 1) << "emerging from frame 0";
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 18);
    EXPECT_EQ(std::vector<int>(frames.end() - 5, frames.end()), (std::vector<int>{3, 2, 1, 0, 0}))
        << "it sinks through 3, 2, 1, 0 and is gone at the fifth step";
    EXPECT_EQ(dibujos, ultimoDibujo - 50);
    EXPECT_EQ(bio->retardo, 50);
    EXPECT_EQ(bio->numDisparos, 0);
}

TEST_F(BioPicTest, FiresItsRingsOnMultiplesOfFortyAndFiftyFiveWhileOut) {
    bio->mostrarBioPic();
    // A delay of -1 skips the wait, so cycle values can be set directly.
    bio->retardo = -1;
    const float x = bio->getCentroX(), y = bio->getCentroY() - 30;
    const Tiros anillo2 = tirosDeLlamada(TipoElemento::balaenemigo2, MovDisparo::circulo8, x, y, 0);
    const Tiros anillo3 = tirosDeLlamada(TipoElemento::balaenemigo3, MovDisparo::circulo8, x, y, 0);
    // Both rings are built in one capture, ring 2 before ring 3, the order expected when both fall
    // due.
    const Tiros ambos = tirosDe([&] {
        disparos->crearDisparo(TipoElemento::balaenemigo2, MovDisparo::circulo8, x, y, 0, 0);
        disparos->crearDisparo(TipoElemento::balaenemigo3, MovDisparo::circulo8, x, y, 0, 0);
    });
    struct Caso {
        int ciclos;
        const Tiros* tiros;
    } casos[] = {{40, &anillo2}, {55, &anillo3}, {440, &ambos}, {41, nullptr}, {110, &anillo3}, {120, &anillo2}};
    for (const Caso& c : casos) {
        bio->ciclos = c.ciclos;
        const Tiros t = tirosDe([&] { bio->crearDisparo(disparos.get()); });
        if (c.tiros) {
            EXPECT_EQ(t, *c.tiros) << c.ciclos;
        } else {
            EXPECT_TRUE(t.empty()) << c.ciclos;
        }
    }
    // Waiting it fires nothing; sinking it still fires.
    bio->retardo = 5;
    bio->ciclos = 40;
    EXPECT_TRUE(tirosDe([&] { bio->crearDisparo(disparos.get()); }).empty());
    bio->retardo = -1;
    bio->ocultarBioPic();
    EXPECT_EQ(tirosDe([&] { bio->crearDisparo(disparos.get()); }), anillo2);
    bio->bloquearDisparos();
    EXPECT_TRUE(tirosDe([&] { bio->crearDisparo(disparos.get()); }).empty());
}

}  // namespace
