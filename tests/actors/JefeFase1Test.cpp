// The crab of mission 1 and its beach towers: the walk, the shot timeline
// and its calls, the hits and the death, the towers' opening, shots and
// wreck, and the mends of the timeline restart and the call signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Audio.h"
#include "Ayudas.h"
#include "BarraVidaEnemigo.h"
#include "DisparoJugador.h"
#include "Elemento.h"
#include "Frame.h"
#include "JefeFase1.h"
#include "MundoJefes.h"
#include "TipoElemento.h"
#include "TorreBalneario.h"

using jefes::MundoJefes;
using jefes::Tiros;

namespace {

// Fixture that builds a fresh crab on the shared world's screen for every test and runs it the way
// the boss scene does, keeping each cycle's volley and the mouth position it left from, both keyed
// by the cycle number.
class CangrejoTest : public MundoJefes {
protected:
    void SetUp() override {
        MundoJefes::SetUp();
        // iniciar is called here, so every test begins from the state it sets and not only from
        // what the constructor leaves.
        jefe = std::make_unique<JefeFase1>(pantalla);
        jefe->iniciar();
    }

    // One cycle as the boss scene runs it: move, fire, draw. The shots
    // fired are kept in `tiros` by cycle.
    void ciclo() {
        // The count goes up before anything else, so the first cycle is 1; this is why a timeline
        // entry at counter t shows up in the maps at cycle t + 1.
        n++;
        jefe->mover();
        // The mouth centre is read after mover and before crearDisparo, so it is the point this
        // cycle's shots start from; the tests rebuild the expected volley from it.
        const float x = jefe->boca->getCentroX(), y = jefe->boca->getCentroY();
        Tiros t = tirosDe([&] { jefe->crearDisparo(disparos.get(), audio); });
        // Cycles that fire nothing are kept out of both maps, so tiros.count(c) says whether cycle
        // c fired and tiros.size() counts the cycles that fired.
        if (!t.empty()) {
            tiros[n] = t;
            origen[n] = {x, y};
        }
        // Each cycle draws on a new canvas, so the pixel probes and saved pictures see only that
        // cycle's drawing.
        ultimo = lienzo();
        jefe->dibujar(ultimo);
    }
    // Runs cycles until n reaches c; a c at or below the current n runs nothing.
    void hasta(int c) {
        while (n < c) ciclo();
    }

    std::unique_ptr<JefeFase1> jefe;
    SDL_Surface* ultimo = nullptr;  // the canvas of the last cycle
    // The number of cycles run so far, which is also the key of the last entry written to tiros
    // and origen.
    int n = 0;
    std::map<int, Tiros> tiros;
    std::map<int, std::pair<float, float>> origen;  // the mouth's centre when it fired
};

// Besides the table of offsets, addX must shift the anchor and every part by the same amount: 150
// - 7 = 143, the mouth 228 - 7 = 221 and the shadow 210 - 7 = 203.
TEST_F(CangrejoTest, PartsSitAtTheirOffsetsAndHoldTheirPictures) {
    struct Parte {
        Elemento* e;
        int x, y, fotos;
    } partes[] = {{jefe->sombra, 210, 144, 1}, {jefe->boca, 228, 105, 2}, {jefe->pataIz, 170, 115, 3},
                  {jefe->pataDe, 368, 115, 3}, {jefe->ojos, 269, 64, 4},  {jefe->brazoDe, 315, 0, 5},
                  {jefe->brazoIz, 195, -5, 5}};
    for (const Parte& p : partes) {
        EXPECT_EQ(p.e->getX(), p.x);
        EXPECT_EQ(p.e->getY(), p.y);
        // ASSERT rather than EXPECT, so the loop below never reads past the pictures that were
        // actually loaded.
        ASSERT_EQ(p.e->framesCargados, p.fotos);
        for (int i = 0; i < p.fotos; i++) EXPECT_NE(p.e->listaFrames[i].surface, nullptr);
    }
    jefe->addX(-7);
    EXPECT_EQ(jefe->xBase, 143);
    EXPECT_EQ(jefe->boca->getX(), 221);
    EXPECT_EQ(jefe->sombra->getX(), 203);
}

// Records the anchor after each of 1200 cycles; the eyes must follow the sign of pasoX, frame 2
// while it goes right and 3 while it goes left, with no check while it stands.
TEST_F(CangrejoTest, StandsThenWalksRightBetweenItsBoundsLookingWhereItGoes) {
    // xs[0] is padding, so xs[c] lines up with cycle c.
    std::vector<int> xs = {0};  // xs[c]: the anchor after cycle c
    for (int c = 1; c <= 1200; c++) {
        ciclo();
        xs.push_back(jefe->xBase);
        if (c == 130 || c == 450) jefes::guardarFoto(ultimo, "cangrejo_" + std::to_string(c));
        if (jefe->pasoX > 0) {
            EXPECT_EQ(jefe->ojos->getActualFrame(), 2) << c;
        } else if (jefe->pasoX < 0) {
            EXPECT_EQ(jefe->ojos->getActualFrame(), 3) << c;
        }
    }
    // Steps are 3 pixels: 150 + 3 = 153 at cycle 101 and 150 + 17 * 3 = 201 at cycle 117, after
    // which it turns to 198; over the whole run the anchor stays between -3 and 201.
    EXPECT_EQ(xs[100], 150) << "standing for its first 100 cycles";
    EXPECT_EQ(xs[101], 153) << "its first step, to the right";
    EXPECT_EQ(xs[117], 201);
    EXPECT_EQ(xs[118], 198) << "turned once past 200";
    EXPECT_EQ(xs[300], xs[200]) << "standing from 200 to 299";
    EXPECT_EQ(*std::max_element(xs.begin() + 1, xs.end()), 201);
    EXPECT_EQ(*std::min_element(xs.begin() + 1, xs.end()), -3);
}

// Each of the first three passes of 400 cycles must fire in 16 cycles, and the restart cycles must
// fire nothing.
TEST_F(CangrejoTest, TimelineFiresItsPassThenCallsEveryFourHundredCycles) {
    hasta(1250);
    // The first pass sees the counter from 0, later passes from 1: an
    // entry at counter t fires in cycle t + 1, then t + 401, t + 801.
    int pasadas[3] = {};
    // Buckets are cycles 1-400, 401-800 and 801-1200, by (c - 1) / 400; for example cycle 431
    // gives 430 / 400 = 1. Cycles after 1200 are dropped, so the unfinished fourth pass is not
    // counted.
    for (const auto& [c, t] : tiros)
        if (c <= 1200) pasadas[(c - 1) / 400]++;
    EXPECT_EQ(pasadas[0], 16);
    EXPECT_EQ(pasadas[1], 16);
    EXPECT_EQ(pasadas[2], 16);
    EXPECT_EQ(tiros.count(401), 0u) << "the restart fires nothing";
    EXPECT_EQ(tiros.count(801), 0u);

    struct Elegido {
        int contador, tipo, mov, destinoX;
    };
    // Every aimed bubble, whose direction is its row's own, and a few others.
    const Elegido elegidos[] = {{30, 0, MovDisparo::cuatroRafagas, 0},
                                {80, TipoElemento::pompaPeq, MovDisparo::haciaDestino, 50},
                                {90, TipoElemento::pompaPeq, MovDisparo::haciaDestino, 450},
                                {110, TipoElemento::pompaGr, MovDisparo::haciaDestino, 450},
                                {210, TipoElemento::pompaGr, MovDisparo::haciaDestino, 100},
                                {240, TipoElemento::pompaGr, MovDisparo::haciaDestino, 550},
                                {390, TipoElemento::balaenemigo3, MovDisparo::abanico3Estrecho, 0}};
    // Each chosen entry must fire in all three passes, at counter + 1, + 401 and + 801 (entry 80
    // gives cycles 81, 481 and 881). Its volley must equal a direct call with the same type and
    // movement from the mouth centre recorded in that cycle.
    for (const Elegido& e : elegidos)
        for (int c : {e.contador + 1, e.contador + 401, e.contador + 801}) {
            ASSERT_TRUE(tiros.count(c)) << "counter " << e.contador << " in cycle " << c;
            const auto [x, y] = origen[c];
            EXPECT_EQ(tiros[c], tirosDeLlamada(e.tipo, e.mov, x, y, float(e.destinoX))) << "cycle " << c;
        }
}

// At the restart in cycle 401 the crab starts calling, its counter reads 1 and the castanets sound
// once; at cycle 420 it stands with the left arm on frame 3 or 4.
TEST_F(CangrejoTest, CallStartsAtTheRestartWithCastanetsAndItsEndIsSignalledForOneCycle) {
    std::vector<int> senales;
    for (int c = 1; c <= 1300; c++) {
        ciclo();
        if (c == 401) {
            EXPECT_EQ(jefe->llamando, 1);
            EXPECT_EQ(jefe->contador, 1);
            EXPECT_EQ(vecesSonando(EfectoSonido::castanuelas), 1);
        }
        if (c == 420) {
            EXPECT_EQ(jefe->pasoX, 0) << "no walking while calling";
            EXPECT_TRUE(jefe->brazoIz->getActualFrame() == 3 || jefe->brazoIz->getActualFrame() == 4);
        }
        // The end-of-call signal is polled every cycle; the expected list shows it raised in
        // exactly one cycle of each pass, at 500, 900 and 1300.
        if (jefe->getFinLLamada()) senales.push_back(c);
    }
    EXPECT_EQ(senales, (std::vector<int>{500, 900, 1300}));
    // After the last call has ended, the right arm is back on frame 0.
    EXPECT_EQ(jefe->brazoDe->getActualFrame(), 0);
}

// The eye frames for cycles 70 to 77 must be five draws of 1 followed by 0.
TEST_F(CangrejoTest, BlinksForFiveStandingDraws) {
    hasta(69);
    std::vector<int> ojos;
    for (int c = 70; c <= 77; c++) {
        ciclo();
        ojos.push_back(jefe->ojos->getActualFrame());
    }
    EXPECT_EQ(ojos, (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0}));
}

// Two hits before the second cycle still show the hit picture for only one draw: frame 1 on the
// next draw, then back to 0.
TEST_F(CangrejoTest, MouthShowsItsHitPictureOnTheNextDrawOnly) {
    ciclo();
    jefe->addImpactosParaMorir(audio, &juego, explosion);
    jefe->addImpactosParaMorir(audio, &juego, explosion);
    ciclo();
    EXPECT_EQ(jefe->boca->getActualFrame(), 1);
    ciclo();
    EXPECT_EQ(jefe->boca->getActualFrame(), 0);
}

// Each of the first 219 hits returns the hits still needed, 220 - h, so h = 219 returns 1 and the
// bar shows 1. The 220th returns 0 and turns the crab off. It adds 1500 points, clears the clip
// flag set just before, sounds exp_jefes once and asks for a type-1 boss explosion at (xBase,
// -25).
TEST_F(CangrejoTest, TheTwoHundredAndTwentiethHitKillsItOnce) {
    hasta(150);
    const int puntos = juego.getPuntos();
    for (int h = 1; h < 220; h++) ASSERT_EQ(jefe->addImpactosParaMorir(audio, &juego, explosion), 220 - h);
    EXPECT_EQ(jefe->getActivo(), 1);
    EXPECT_EQ(jefe->barraVida->vida, 1);
    juego.setHacerClip(1);
    EXPECT_EQ(vecesSonando(EfectoSonido::exp_jefes), 0);
    EXPECT_EQ(jefe->addImpactosParaMorir(audio, &juego, explosion), 0);
    EXPECT_EQ(jefe->getActivo(), 0);
    EXPECT_EQ(juego.getPuntos(), puntos + 1500);
    EXPECT_EQ(juego.getHacerClip(), 0);
    EXPECT_EQ(vecesSonando(EfectoSonido::exp_jefes), 1);
    EXPECT_TRUE(explosion->explosionJefe);
    EXPECT_EQ(explosion->tipoJefe, 1);
    EXPECT_EQ(explosion->xJefe, float(jefe->xBase));
    EXPECT_EQ(explosion->yJefe, -25.0f);
    // iniciar after death must bring the crab back on with a full bar of width 60.
    jefe->iniciar();
    EXPECT_EQ(jefe->getActivo(), 1);
    EXPECT_EQ(jefe->barraVida->anchoVida(), 60);
}

TEST_F(CangrejoTest, OnlyTheMouthIsHit) {
    ciclo();
    int x = 0, y = 0;
    // pixelDibujado finds a drawn mouth pixel on the last canvas; both the shot test and the hero
    // test must hit there.
    ASSERT_TRUE(pixelDibujado(jefe->boca, &x, &y));
    EXPECT_EQ(jefe->colision(sondaEn(x, y)), 1);
    heroeEn(x, y);
    EXPECT_EQ(jefe->colisionConJugador(heroe.get()), 1);

    const SDL_Rect boca = {Sint16(jefe->boca->getX()), Sint16(jefe->boca->getY()), Uint16(jefe->boca->getAncho()),
                           Uint16(jefe->boca->getAlto())};
    // fuera rejects any point within 3 pixels of the mouth's box, so the probes on the other parts
    // cannot graze the mouth.
    auto fuera = [&](int px, int py) {
        return px < boca.x - 3 || px > boca.x + boca.w + 3 || py < boca.y - 3 || py > boca.y + boca.h + 3;
    };
    // Every other part, probed at one of its own drawn pixels clear of the mouth, must not count
    // as hit.
    for (Elemento* parte : {jefe->pataIz, jefe->pataDe, jefe->brazoIz, jefe->brazoDe, jefe->sombra}) {
        ASSERT_TRUE(pixelDibujado(parte, &x, &y, fuera));
        EXPECT_EQ(jefe->colision(sondaEn(x, y)), 0);
    }
}

// The block goes on at cycle 380, before entries 380 and 390 would fire at 381 and 391. The
// restart at 401 still happens, so by cycle 425 the counter is at most 40. The next pass then
// fires in full from cycle 431, which is entry 30 + 401, with all 16 volleys.
TEST_F(CangrejoTest, ShotBlockSkipsShotsButNeverTheRestart) {
    hasta(380);
    jefe->bloquearDisparos();
    tiros.clear();
    hasta(425);
    EXPECT_TRUE(tiros.empty()) << "the entries 380 and 390 are skipped, not delayed";
    EXPECT_EQ(jefe->llamando, 1) << "the call started at 400 under the block";
    EXPECT_LE(jefe->contador, 40);
    hasta(800);
    ASSERT_FALSE(tiros.empty());
    EXPECT_EQ(tiros.begin()->first, 431) << "the next pass fires again from its entry 30";
    EXPECT_EQ(tiros.size(), 16u);
}

TEST_F(CangrejoTest, CrabBeatenAsItsCallEndsLeavesNoCallSignal) {
    hasta(500);
    // Cycle 500 is when the first call ends and the signal is raised; killing the crab in that
    // cycle must clear it.
    ASSERT_EQ(jefe->getFinLLamada(), 1);
    for (int h = 0; h < 220; h++) jefe->addImpactosParaMorir(audio, &juego, explosion);
    EXPECT_EQ(jefe->getActivo(), 0);
    EXPECT_EQ(jefe->getFinLLamada(), 0) << "a dead crab would never clear it: every cycle would call the towers";
}

// The fault: the label "Cangrejo" sat over a planter of the promenade drawn
// in the fight's background and read "C...rrejo". Round the label, 3 pixels
// wide, the background is plain paving: its slabs' colour and the faint
// joints between them, nothing darker, brighter or of another hue.
TEST_F(CangrejoTest, TheLifeBarLabelSitsOverPlainPaving) {
    // Only the label is drawn on a blank canvas, and cajaDeTinta gives the box around it; a width
    // over 40 pixels shows the text was drawn at all.
    SDL_Surface* s = lienzo();
    jefe->barraVida->etiqueta->dibujar(s);
    const SDL_Rect letras = ayudas::cajaDeTinta(s, 0);
    ASSERT_GT(letras.w, 40);
    Frame fondo;
    // The fight's background picture is checked under the label's box, in the same screen
    // coordinates.
    fondo.loadFromRAR("data/final1.zim", "fondo_final_fase.zimp");
    ASSERT_NE(fondo.surface, nullptr);
    const int margen = 3;
    const int x0 = letras.x - margen, x1 = letras.x + letras.w + margen;
    // Only the top edge is clamped at 0, since the box is widened upward by the margin near the
    // top of the screen.
    const int y0 = std::max(0, letras.y - margen), y1 = letras.y + letras.h + margen;
    // The slabs' colour: the commonest in that box.
    std::map<Uint32, int> cuenta;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) cuenta[ayudas::rgb(fondo.surface, x, y)]++;
    // The slab colour is the most frequent rgb value inside the widened box.
    const Uint32 losa =
        std::max_element(cuenta.begin(), cuenta.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    int ajenos = 0, primeroX = -1, primeroY = -1;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            const Uint32 p = ayudas::rgb(fondo.surface, x, y);
            int lejos = 0;
            // A pixel's distance is its largest difference from the slab colour over the three
            // 8-bit channels at shifts 0, 8 and 16. For example, a slab of (100, 100, 100) and a
            // pixel of (100, 160, 100) give 60, which is over 48 and so counts as foreign.
            for (int k = 0; k < 24; k += 8) lejos = std::max(lejos, std::abs(int((p >> k) & 0xFF) - int((losa >> k) & 0xFF)));
            // The post-increment makes the test true only for the first foreign pixel, whose
            // position goes into the failure message.
            if (lejos > 48 && ajenos++ == 0) {
                primeroX = x;
                primeroY = y;
            }
        }
    EXPECT_EQ(ajenos, 0) << "el primero en (" << primeroX << ", " << primeroY << ") junto a la etiqueta en ("
                         << letras.x << ", " << letras.y << ") " << letras.w << " x " << letras.h;
    fondo.unLoad();
}

// ---- Towers ------------------------------------------------------------------

class TorreTest : public MundoJefes {
protected:
    // Loads the eight tower pictures into the fixture, hands them to a tower built with 8 and
    // places it at (470, 100); TearDown unloads them after every test.
    void SetUp() override {
        MundoJefes::SetUp();
        for (int i = 0; i < 8; i++) fotos[i].loadFromRAR("data/final1.zim", ("torre" + std::to_string(i) + ".zimp").c_str());
        torre = std::make_unique<TorreBalneario>(8);
        for (const Frame& f : fotos) torre->addFrame(f);
        torre->setX(470);
        torre->setY(100);
    }
    void TearDown() override {
        for (Frame& f : fotos) f.unLoad();
    }
    // Opened as the boss scene opens it after a call.
    void abrir(int primero, int intervalo) {
        torre->resetearCiclos();
        torre->abrirTorre();
        torre->addDisparo(primero, TipoElemento::balaenemigo1, MovDisparo::apuntado, 4, intervalo);
    }

    Frame fotos[8];
    std::unique_ptr<TorreBalneario> torre;
};

// A new tower starts off, closed, on frame 0, with 50 hits to go and no shots scheduled.
TEST_F(TorreTest, StartsClosedInactiveWithFiftyHits) {
    EXPECT_EQ(torre->getActivo(), 0);
    EXPECT_EQ(torre->impactosParaMorir, 50);
    EXPECT_FALSE(torre->abierta);
    EXPECT_EQ(torre->getActualFrame(), 0);
    EXPECT_EQ(torre->numDisparos, 0);
}

// Over 200 draws the tower opens through frames 0 to 3, two or three draws each, then swings 3 to
// 6 and back one step every 3 draws. It stays a ghost until draw 9, then closes and forgets its
// shots.
TEST_F(TorreTest, OpensSwingsForItsOpenDrawsAndClosesForgettingItsShots) {
    torre->iniciar();
    torre->setActivo(1);
    abrir(40, 90);
    std::vector<int> frames, fantasmas;
    for (int d = 1; d <= 200; d++) {
        torre->dibujar(lienzo());
        frames.push_back(torre->getActualFrame());
        fantasmas.push_back(torre->getFantasma());
    }
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 9), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    std::vector<int> vaiven;
    // Samples draws 9, 12, ..., 45 (indices d - 1), one per swing step.
    for (int d = 9; d <= 45; d += 3) vaiven.push_back(frames[d - 1]);
    EXPECT_EQ(vaiven, (std::vector<int>{3, 4, 5, 6, 5, 4, 3, 4, 5, 6, 5, 4, 3}));
    EXPECT_EQ(fantasmas[8], 1) << "the flag is taken before the step to frame 3";
    EXPECT_EQ(fantasmas[9], 0);
    // It closes on its 181st open draw: frame 3, then down to 0.
    EXPECT_FALSE(torre->abierta);
    EXPECT_EQ(torre->numDisparos, 0);
    EXPECT_EQ(torre->disparoActual, -1);
    EXPECT_EQ(frames[180], 3);
    EXPECT_EQ(frames[199], 0);
    EXPECT_EQ(fantasmas[185], 1);
}

// A tower stays open 180 of its cycles, so with 40/90 it fires at 40 and 130 but not at 220, and
// with 60/60 at 60, 120 and 180 but not at 240.
TEST_F(TorreTest, TowersFireOnlyWhatFallsDueBeforeTheyClose) {
    struct Caso {
        int primero, intervalo;
        std::vector<int> dispara;
    } casos[] = {{40, 90, {40, 130}}, {60, 60, {60, 120, 180}}};
    for (const Caso& c : casos) {
        torre->iniciar();
        torre->setActivo(1);
        abrir(c.primero, c.intervalo);
        std::vector<int> dispara;
        for (int d = 1; d <= 400; d++) {
            torre->dibujar(lienzo());
            // The tower's own cycle count is recorded at each shot, so the expected lists are in
            // its cycles and not in draws.
            if (torre->comprobarDisparo()) dispara.push_back(torre->ciclos);
        }
        EXPECT_EQ(dispara, c.dispara);
    }
}

TEST_F(TorreTest, HitShowsItsPictureForOneDrawThatNeitherCountsNorSwings) {
    torre->iniciar();
    torre->setActivo(1);
    abrir(40, 90);
    // Up to a draw on a multiple of 3, which would otherwise step the swing.
    while (torre->ciclos < 20 || (torre->ciclos + 1) % 3 != 0) torre->dibujar(lienzo());
    const int frame = torre->getActualFrame(), quedan = torre->tiempoAbierta;
    torre->addImpactosParaMorir(audio, &juego, explosion);
    SDL_Surface* s = lienzo();
    torre->dibujar(s);
    EXPECT_EQ(torre->getActualFrame(), frame);
    EXPECT_EQ(torre->tiempoAbierta, quedan);
    EXPECT_EQ(torre->impacto, 0);

    // The expected picture is the hit frame alone, blitted at the tower's position; the strip x
    // 470 to 519, y 100 to 479 must match pixel for pixel.
    SDL_Surface* esperado = SDL_CreateRGBSurface(SDL_SWSURFACE, 520, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Rect lugar = {470, 100, 0, 0};
    SDL_UpperBlit(fotos[TorreBalneario::frameImpacto].surface, nullptr, esperado, &lugar);
    int distintos = 0;
    for (int y = 100; y < 480; y++)
        for (int x = 470; x < 520; x++) distintos += ayudas::rgb(s, x, y) != ayudas::rgb(esperado, x, y);
    EXPECT_EQ(distintos, 0) << "the hit picture was drawn";
    SDL_FreeSurface(esperado);

    // The draw after the hit picture counts the open time down again.
    torre->dibujar(lienzo());
    EXPECT_EQ(torre->tiempoAbierta, quedan - 1) << "the next draw counts again";
}

// The first 49 hits return 49 down to 1 and make no explosion sound; the 50th returns 0, turns the
// tower off, adds 500 points, sounds once and leaves exactly one active explosion sprite at the
// centre read before the hits.
TEST_F(TorreTest, FiftiethHitWrecksIt) {
    torre->iniciar();
    torre->setActivo(1);
    const int puntos = juego.getPuntos();
    const float cx = torre->getCentroX(), cy = torre->getCentroY();
    for (int h = 1; h < 50; h++) ASSERT_EQ(torre->addImpactosParaMorir(audio, &juego, explosion), 50 - h);
    EXPECT_EQ(vecesSonando(EfectoSonido::explosion), 0);
    EXPECT_EQ(torre->addImpactosParaMorir(audio, &juego, explosion), 0);
    EXPECT_EQ(torre->getActivo(), 0);
    EXPECT_EQ(juego.getPuntos(), puntos + 500);
    EXPECT_EQ(vecesSonando(EfectoSonido::explosion), 1);
    int restos = 0;
    for (Elemento* e : explosion->explosiones)
        if (e->getActivo()) {
            restos++;
            EXPECT_EQ(e->getX(), cx);
            EXPECT_EQ(e->getY(), cy);
        }
    EXPECT_EQ(restos, 1);
}

}  // namespace
