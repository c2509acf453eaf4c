// The hero: input, bursts, power keys, moves, lean, entry, death, drawing,
// the power timer, shield, clones and flare, with the real pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Jugador.h"
#include "MundoJugador.h"

namespace {

class JugadorTest : public mundo::MundoJugador {
protected:
    // Runs the base setup first so the world and pantalla exist before the hero loads his pictures
    // onto it. Clearing comun makes dibujar ask for a fresh canvas, which matters because the
    // table-driven tests call SetUp again for every case.
    void SetUp() override {
        MundoJugador::SetUp();
        comun = nullptr;
        // reset destroys the hero left by an earlier SetUp call before the new one replaces it, so
        // each case starts from an unshared hero.
        jugador.reset(new Jugador(8));
        jugador->cargarSprites(pantalla);
        jugador->setEstado(EstadoJugador::jugando);
        jugador->x = 200;
        jugador->y = 200;
    }

    // Runs one cycle of comprobarTeclas with the fixture's game, joystick and audio. The three
    // flags pass straight through and default to true. The returned int is what the tables call
    // resultado: 1 on the cycles that use a power, 0 otherwise in the data below.
    int turno(bool mover = true, bool disparar = true, bool poderes = true) {
        return jugador->comprobarTeclas(&juego, &joystick, audio, mover, disparar, poderes);
    }
    // Sums getActivo over every slot of the hero's shot pool. Nothing here moves the bullets, so
    // they stay active and the count only grows: eight volleys leave 8, and one more leaves 9.
    int balasVolando() {
        int n = 0;
        for (int i = 0; i < DisparoJugador::numDisparos; i++) n += jugador->getDisparoJugador()->getDisparo(i)->getActivo();
        return n;
    }
    // The cycle is set before drawing because blinking, shield turns and level flight all follow
    // it. With no destination, the hero draws on one canvas per test, created on first use.
    void dibujar(int ciclo, SDL_Surface* destino = nullptr) {
        if (!destino && !comun) comun = lienzo();
        juego.setCiclos(ciclo);
        jugador->dibujar(destino ? destino : comun, &juego, &joystick, audio);
    }
    // The first seed whose first rand() % n is r.
    static unsigned semillaPara(int r, int n) {
        // Has no upper bound and stops at the first seed s from 1 where rand() % n == r. Callers
        // srand(s) just before the call under test, so its first rand() % n is r, and case r is
        // reached deterministically.
        for (unsigned s = 1;; s++) {
            std::srand(s);
            if (std::rand() % n == r) return s;
        }
    }

    // Owned here; each SetUp replaces it.
    std::unique_ptr<Jugador> jugador;
    SDL_Surface* comun = nullptr;  // where dibujar draws unless told
};

// Expects eight hero pictures, a shadow, three shield pictures, two different clone pictures with
// a curtain total of 10, twenty flare pictures and a shot pool.
TEST_F(JugadorTest, LoadsEveryPictureOfTheHeroAndHisSprites) {
    for (int i = 0; i < 8; i++) EXPECT_NE(jugador->listaFrames[i].surface, nullptr) << "foto " << i;
    EXPECT_EQ(jugador->framesCargados, 8);
    EXPECT_NE(jugador->sombra->listaFrames[0].surface, nullptr);
    EXPECT_EQ(jugador->barrera->framesCargados, 3);
    for (int i = 0; i < 3; i++) EXPECT_NE(jugador->barrera->listaFrames[i].surface, nullptr);
    EXPECT_NE(jugador->clonIzquierdo->listaFrames[0].surface, nullptr);
    EXPECT_NE(jugador->clonDerecho->listaFrames[0].surface, nullptr);
    EXPECT_NE(jugador->clonIzquierdo->listaFrames[0].surface, jugador->clonDerecho->listaFrames[0].surface);
    EXPECT_EQ(jugador->clonIzquierdo->cortinillaTotal, 10);
    EXPECT_EQ(jugador->clonDerecho->cortinillaTotal, 10);
    EXPECT_EQ(jugador->flare->framesCargados, 20);
    for (int i = 0; i < 20; i++) EXPECT_NE(jugador->flare->listaFrames[i].surface, nullptr) << "flare " << i;
    ASSERT_NE(jugador->getDisparoJugador(), nullptr);
}

// One cycle of input from (200, 200), powers 2, shield selected.
TEST_F(JugadorTest, TheInputOfOneCycle) {
    // Short names keep each table row on one line.
    const bool T = true, F = false;
    // Inputs are held keys, a button bitmask, the x and y axes, the three turno flags, the level,
    // the powers before the cycle and whether one is running. Expected values are the offset from
    // (200, 200), bullets fired, the return, the selected power (1 when untouched), powers left
    // and beeps. Example: "alt izquierdo" returns 1 and drops powers from 2 to 1.
    struct Caso {
        const char* nombre;
        std::vector<SDLKey> teclas;
        Uint32 botones;
        Sint16 ejeX, ejeY;
        bool mover, disparar, poderes;
        int nivel, poderes0;
        bool poderActivo;
        // expected
        float dx, dy;
        int voleas, resultado, poderSel, poderesDespues, pitidos;
    } casos[] = {
        {"arriba", {SDLK_UP}, 0, 0, 0, T, T, T, 1, 2, F, 0, -8, 0, 0, 1, 2, 0},
        {"abajo", {SDLK_DOWN}, 0, 0, 0, T, T, T, 1, 2, F, 0, 8, 0, 0, 1, 2, 0},
        {"izquierda", {SDLK_LEFT}, 0, 0, 0, T, T, T, 1, 2, F, -8, 0, 0, 0, 1, 2, 0},
        {"derecha", {SDLK_RIGHT}, 0, 0, 0, T, T, T, 1, 2, F, 8, 0, 0, 0, 1, 2, 0},
        {"arriba e izquierda", {SDLK_UP, SDLK_LEFT}, 0, 0, 0, T, T, T, 1, 2, F, -8, -8, 0, 0, 1, 2, 0},
        {"arriba y abajo", {SDLK_UP, SDLK_DOWN}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 0, 1, 2, 0},
        {"eje arriba", {}, 0, 0, -3201, T, T, T, 1, 2, F, 0, -8, 0, 0, 1, 2, 0},
        {"eje abajo y derecha", {}, 0, 3201, 3201, T, T, T, 1, 2, F, 8, 8, 0, 0, 1, 2, 0},
        {"eje izquierda", {}, 0, -3201, 0, T, T, T, 1, 2, F, -8, 0, 0, 0, 1, 2, 0},
        {"eje en el umbral", {}, 0, -3200, 3200, T, T, T, 1, 2, F, 0, 0, 0, 0, 1, 2, 0},
        {"sin mover", {SDLK_UP, SDLK_RIGHT}, 0, 0, 0, F, T, T, 1, 2, F, 0, 0, 0, 0, 1, 2, 0},
        {"control izquierdo", {SDLK_LCTRL}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 1, 0, 1, 2, 0},
        {"control derecho", {SDLK_RCTRL}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 1, 0, 1, 2, 0},
        {"boton de disparo", {}, 1u << BotonJoystick::botonDisparo, 0, 0, T, T, T, 1, 2, F, 0, 0, 1, 0, 1, 2, 0},
        {"sin disparar", {SDLK_LCTRL, SDLK_LALT}, 0, 0, 0, T, F, T, 1, 2, F, 0, 0, 0, 0, 1, 2, 0},
        {"alt izquierdo", {SDLK_LALT}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 1, 1, 1, 0},
        {"alt derecho", {SDLK_RALT}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 1, 1, 1, 0},
        {"boton de poder", {}, 1u << BotonJoystick::botonPoder, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 1, 1, 1, 0},
        {"alt sin poderes", {SDLK_LALT}, 0, 0, 0, T, T, T, 1, 0, F, 0, 0, 0, 0, 1, 0, 0},
        {"alt con un poder en marcha", {SDLK_LALT}, 0, 0, 0, T, T, T, 1, 2, T, 0, 0, 0, 0, 1, 2, 0},
        {"disparo y poder", {SDLK_LCTRL, SDLK_LALT}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 1, 1, 1, 1, 0},
        {"el poder salta la seleccion", {SDLK_LALT, SDLK_3}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 1, 1, 1, 0},
        {"tecla 3", {SDLK_3}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 0, 3, 2, 1},
        {"teclas 1 y 4", {SDLK_1, SDLK_4}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 0, 4, 2, 2},
        {"x", {SDLK_x}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 0, 2, 2, 1},
        {"z", {SDLK_z}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 0, 4, 2, 1},
        {"x y z", {SDLK_x, SDLK_z}, 0, 0, 0, T, T, T, 1, 2, F, 0, 0, 0, 0, 2, 2, 1},
        {"seleccion sin poderes", {SDLK_3, SDLK_x}, 0, 0, 0, T, T, T, 1, 0, F, 0, 0, 0, 0, 1, 0, 0},
        {"seleccion con un poder en marcha", {SDLK_3, SDLK_z}, 0, 0, 0, T, T, T, 1, 2, T, 0, 0, 0, 0, 1, 2, 0},
        {"sin seleccion", {SDLK_3, SDLK_x}, 0, 0, 0, T, T, F, 1, 2, F, 0, 0, 0, 0, 1, 2, 0},
        {"seleccion sola", {SDLK_UP, SDLK_LCTRL, SDLK_LALT, SDLK_2}, 0, 0, 0, F, F, T, 1, 2, F, 0, 0, 0, 0, 2, 2, 1},
        {"nivel 0", {SDLK_UP, SDLK_LCTRL, SDLK_LALT, SDLK_3}, 1u << BotonJoystick::botonDisparo, 0, -4000, T, T, T,
         0, 2, F, 0, 0, 0, 0, 1, 2, 0},
    };
    // SetUp and TearDown run around every case, so no latch, bullet or selection leaks from one
    // row into the next.
    for (const Caso& c : casos) {
        SetUp();
        juego.setNivel(c.nivel);
        juego.setPoderes(c.poderes0);
        juego.setPoderActivo(c.poderActivo);
        for (SDLKey t : c.teclas) sostener({t});
        // Bit positions come from BotonJoystick, so "boton de disparo" fires just like a Ctrl key
        // does.
        joystick.botonesSimulados = c.botones;
        // Axis 0 is x and axis 1 is y. At ±3200 the hero does not move and at ±3201 he moves, so
        // the threshold itself counts as centred.
        joystick.ejesSimulados[0] = c.ejeX;
        joystick.ejesSimulados[1] = c.ejeY;

        EXPECT_EQ(turno(c.mover, c.disparar, c.poderes), c.resultado) << c.nombre;
        // Each held direction moves 8 pixels on its axis. Up plus down cancel to 0, and a diagonal
        // moves 8 on both axes, with no scaling.
        EXPECT_EQ(jugador->x, 200 + c.dx) << c.nombre;
        EXPECT_EQ(jugador->y, 200 + c.dy) << c.nombre;
        EXPECT_EQ(balasVolando(), c.voleas) << c.nombre;
        // Every volley sounds disparo once, so the sound count equals the bullet count.
        EXPECT_EQ(vecesSonando(EfectoSonido::disparo), c.voleas) << c.nombre;
        // X raises the selection by one (1 to 2) and Z lowers it with a wrap (1 to 4); with both
        // held, X wins. A digit sets the selection directly, and with 1 and 4 held the result is 4
        // with two beeps. Using a power, running out of powers, a power already running, or
        // poderes=false each leave the selection alone.
        EXPECT_EQ(juego.getPoderSel(), c.poderSel) << c.nombre;
        // The disparar flag gates power use as well as shots: "sin disparar" and "seleccion sola"
        // hold Alt and still spend nothing. Level 0 ignores every input.
        EXPECT_EQ(juego.getPoderes(), c.poderesDespues) << c.nombre;
        EXPECT_EQ(vecesSonando(EfectoSonido::beep1), c.pitidos) << c.nombre;
        // The flare is requested exactly on the cycles that use a power.
        EXPECT_EQ(jugador->mostrarFlare, c.resultado == 1) << c.nombre;
        TearDown();
    }
}

// Holding fire gives a volley on cycles 1, 5, …, 29, one every 4 cycles. After eight volleys
// nothing more fires up to cycle 40, although the key stays held.
TEST_F(JugadorTest, HoldingFireGivesEightVolleysOneEveryFourCycles) {
    sostener({SDLK_LCTRL});
    std::vector<int> conVolea;
    for (int ciclo = 1; ciclo <= 40; ciclo++) {
        const int antes = balasVolando();
        turno();
        if (balasVolando() > antes) conVolea.push_back(ciclo);
    }
    EXPECT_EQ(conVolea, (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 29}));

    // Letting go for one cycle starts a new burst at once.
    soltarTeclas();
    // This release cycle fires nothing. It resets the burst, so the next press fires on its first
    // cycle and the count goes from 8 to 9.
    turno();
    EXPECT_EQ(balasVolando(), 8);
    sostener({SDLK_RCTRL});
    turno();
    EXPECT_EQ(balasVolando(), 9);
}

TEST_F(JugadorTest, ThePowerKeyIsUsedOncePerPressButOutlastsARunningPower) {
    // One cycle of a scenario: whether Alt is held, the running flag forced beforehand, and the
    // expected return and powers left.
    struct Paso {
        bool alt;
        bool poderActivo;  // set before the cycle, as the power's own rules do
        int resultado, poderes;
    };
    struct Caso {
        const char* nombre;
        std::vector<Paso> pasos;
    } casos[] = {
        // Bomb and balls are not marked as running: a new press is needed.
        {"bomba", {{true, false, 1, 1}, {true, false, 0, 1}, {true, false, 0, 1}, {false, false, 0, 1},
                   {true, false, 1, 0}, {true, false, 0, 0}}},
        // Held through a shield, the key uses the next power as soon as it ends.
        {"escudo", {{true, false, 1, 1}, {true, true, 0, 1}, {true, true, 0, 1}, {true, false, 1, 0}}},
    };
    for (const Caso& c : casos) {
        SetUp();
        int i = 0;
        for (const Paso& p : c.pasos) {
            // Releasing and re-holding happen with no turno in between, so the hero sees the key
            // held continuously across steps that both hold Alt.
            soltarTeclas();
            if (p.alt) sostener({SDLK_LALT});
            juego.setPoderActivo(p.poderActivo);
            EXPECT_EQ(turno(), p.resultado) << c.nombre << " paso " << i;
            EXPECT_EQ(juego.getPoderes(), p.poderes) << c.nombre << " paso " << i;
            i++;
        }
        TearDown();
    }
}

// Holding 2 beeps on each of three cycles and keeps the selection at 2. Holding X beeps and steps
// only on the first cycle (2 to 3).
TEST_F(JugadorTest, DigitsBeepEveryCycleButXAndZStepOncePerPress) {
    sostener({SDLK_2});
    for (int ciclo = 0; ciclo < 3; ciclo++) {
        callar();
        turno();
        EXPECT_EQ(vecesSonando(EfectoSonido::beep1), 1) << ciclo;
    }
    EXPECT_EQ(juego.getPoderSel(), 2);

    soltarTeclas();
    sostener({SDLK_x});
    std::vector<int> pitidos, seleccion;
    for (int ciclo = 0; ciclo < 3; ciclo++) {
        callar();
        turno();
        pitidos.push_back(vecesSonando(EfectoSonido::beep1));
        seleccion.push_back(juego.getPoderSel());
    }
    EXPECT_EQ(pitidos, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(seleccion, (std::vector<int>{3, 3, 3}));

    // Z held right after X needs no release: the latch is shared.
    soltarTeclas();
    sostener({SDLK_z});
    turno();
    EXPECT_EQ(juego.getPoderSel(), 3);
    soltarTeclas();
    turno();
    sostener({SDLK_z});
    turno();
    EXPECT_EQ(juego.getPoderSel(), 2);
}

// A step is allowed while x > 0, y > 0, x < 520 - w or y < 480 - h, and it moves the full 8
// pixels. From x=3 the hero goes to -5; the second call is then refused. From exactly 0 or 520 -
// w, the first call is already refused.
TEST_F(JugadorTest, AStepMayOvershootTheEdgeOnceAndIsThenRefused) {
    const int w = jugador->getAncho(), h = jugador->getAlto();
    struct Caso {
        const char* nombre;
        void (Jugador::*mover)();
        float x0, y0;
        float x1, y1;  // after the first step; the second leaves it there
    } casos[] = {
        {"izquierda", &Jugador::moverIzquierda, 3, 200, -5, 200},
        {"izquierda en 0", &Jugador::moverIzquierda, 0, 200, 0, 200},
        {"arriba", &Jugador::moverArriba, 200, 3, 200, -5},
        {"abajo", &Jugador::moverAbajo, 200, float(480 - h - 1), 200, float(480 - h + 7)},
        {"derecha", &Jugador::moverDerecha, float(520 - w - 1), 200, float(520 - w + 7), 200},
        {"derecha en el borde", &Jugador::moverDerecha, float(520 - w), 200, float(520 - w), 200},
    };
    for (const Caso& c : casos) {
        jugador->x = c.x0;
        jugador->y = c.y0;
        // Clears the lean flags so each case starts unleaned.
        jugador->movidoIzquierda = jugador->movidoDerecha = false;
        (jugador.get()->*c.mover)();
        EXPECT_EQ(jugador->x, c.x1) << c.nombre;
        EXPECT_EQ(jugador->y, c.y1) << c.nombre;
        (jugador.get()->*c.mover)();
        EXPECT_EQ(jugador->x, c.x1) << c.nombre;
        EXPECT_EQ(jugador->y, c.y1) << c.nombre;
    }
    // A refused sideways step still counts as a move for the lean.
    jugador->x = -5;
    jugador->movidoIzquierda = false;
    jugador->moverIzquierda();
    EXPECT_TRUE(jugador->movidoIzquierda);
}

// Input per cycle: R and L a step right or left, J and j the joystick's x
// axis at 20 and -20 without a step, anything else nothing.
TEST_F(JugadorTest, TheLeanPictureCycleByCycle) {
    // primerCiclo is the first value given to setCiclos. fotos is the picture after each cycle's
    // moverJugador.
    struct Caso {
        const char* nombre;
        int primerCiclo;
        std::string entrada;
        std::vector<int> fotos;
    } casos[] = {
        {"derecha y vuelta", 1, "RRRRRRRRRRRR.....", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 2, 2, 0, 0}},
        {"izquierda y vuelta", 1, "LLLLLLLLLLL....", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4, 4, 0}},
        {"cambio de lado", 1, "RRRRRRRRRRRLL", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4, 4}},
        {"un paso durante la vuelta", 1, "RRRRRRRRRRR.R.....",
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 2, 2, 2, 2, 0}},
        {"vuelo nivelado", 18, "....", {0, 0, 1, 1}},
        {"joystick a la derecha", 1, "JJJ", {2, 2, 2}},
        {"joystick a la izquierda", 1, "jjj", {0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SetUp();
        std::vector<int> fotos;
        int ciclo = c.primerCiclo;
        for (char e : c.entrada) {
            // The axis is written straight into the hero, bypassing comprobarTeclas, and a step is
            // taken only for R or L.
            jugador->ejeX = e == 'J' ? 20 : e == 'j' ? -20 : 0;
            if (e == 'R') jugador->moverDerecha();
            if (e == 'L') jugador->moverIzquierda();
            juego.setCiclos(ciclo++);
            jugador->moverJugador(&juego);
            fotos.push_back(jugador->getActualFrame());
        }
        EXPECT_EQ(fotos, c.fotos) << c.nombre;
        TearDown();
    }
}

// Entering puts x at 260 - w/2 with integer halving and y at 480 + h. So 60×80 and 61×81 both give
// x=230, with y of 560 and 561. With no surface the size counts as 0, giving (260, 480).
TEST_F(JugadorTest, AnEntryStartsCentredBelowThePlayArea) {
    struct Caso {
        int w, h;
        float x, y;
    } casos[] = {{60, 80, 230, 560}, {61, 81, 230, 561}, {0, 0, 260, 480}};
    for (const Caso& c : casos) {
        Jugador j(8);
        // A zero width makes a frame with no surface, to cover the no-picture case.
        SDL_Surface* s = c.w ? ayudas::lamina(32, c.w, c.h, 0, SDL_Rect{1, 1, 1, 1}, 0xFFFFFF) : nullptr;
        Frame f;
        f.loadSurface(s);
        j.addFrame(f);
        j.setEstado(EstadoJugador::entrando);
        EXPECT_EQ(j.getEstado(), EstadoJugador::entrando);
        EXPECT_EQ(j.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(j.y, c.y) << c.w << "x" << c.h;
        j.listaFrames[0].unLoad();
    }
    // Other states leave him where he is.
    jugador->setEstado(EstadoJugador::saliendo);
    EXPECT_EQ(jugador->x, 200);
    EXPECT_EQ(jugador->y, 200);
}

// morir uses rand() % 12 to choose one of twelve voices, plays it on channel 8 and switches to
// muriendo. The state is reset to jugando before each draw so every r is a fresh death.
TEST_F(JugadorTest, EachDeathVoiceOnChannelEightAndNoneWhileFalling) {
    const int voces[12] = {17, 20, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    for (int r = 0; r < 12; r++) {
        const unsigned s = semillaPara(r, 12);
        jugador->setEstado(EstadoJugador::jugando);
        callar();
        std::srand(s);
        jugador->morir(audio);
        EXPECT_EQ(efectosSonando(), std::vector<int>{voces[r]}) << r;
        EXPECT_TRUE(Mix_Playing(8)) << r;
        EXPECT_EQ(jugador->getEstado(), EstadoJugador::muriendo);
    }
    // Calling morir while already muriendo plays nothing and keeps the state.
    callar();
    jugador->morir(audio);
    EXPECT_TRUE(efectosSonando().empty());
    EXPECT_EQ(jugador->getEstado(), EstadoJugador::muriendo);
}

// Picture 3 is chosen first to show that the fall replaces it: three draws of picture 6, then 7,
// with y rising 15 per draw.
TEST_F(JugadorTest, TheDeathFallStepsToItsLastPictureAndEndsOffScreen) {
    jugador->selFrame(3);
    jugador->y = 300;
    jugador->setEstado(EstadoJugador::muriendo);
    std::vector<int> fotos;
    int dibujos = 0;
    // The 100-draw cap stops the loop if the state never leaves muriendo.
    while (jugador->getEstado() == EstadoJugador::muriendo && dibujos < 100) {
        const float antes = jugador->y;
        dibujar(++dibujos);
        EXPECT_EQ(jugador->y, antes + 15);
        if (dibujos <= 6) fotos.push_back(jugador->getActualFrame());
    }
    EXPECT_EQ(fotos, (std::vector<int>{6, 6, 6, 7, 7, 7}));
    ASSERT_EQ(jugador->getEstado(), EstadoJugador::muerto);
    // He becomes muerto in the draw that takes him past the lower limit.
    const float limite = float(2 * jugador->getAlto() + 475);
    EXPECT_GT(jugador->y, limite);
    EXPECT_LE(jugador->y - 15, limite);
}

TEST_F(JugadorTest, DrawsTheShadowThenTheHeroAtTruncatedPlaces) {
    // Fractional places are truncated, so the hero blits at (100, 50) and the shadow at (150,
    // 140), 50 right and 90 below.
    jugador->x = 100.7f;
    jugador->y = 50.2f;
    SDL_Surface* real = lienzo();
    dibujar(1, real);

    SDL_Surface* esperado = lienzo();
    SDL_Rect sombra = {150, 140, 0, 0}, heroe = {100, 50, 0, 0};
    // The expected image is blitted shadow first, then hero, so the hero overlaps the shadow
    // exactly as in the real draw.
    SDL_BlitSurface(jugador->sombra->listaFrames[0].surface, nullptr, esperado, &sombra);
    SDL_BlitSurface(jugador->listaFrames[0].surface, nullptr, esperado, &heroe);
    EXPECT_TRUE(mismosPixeles(real, esperado));
}

// While entering, the hero shows on cycles 1, 2, 6 and 7 and not on 3 to 5. Every entry draw also
// resets both clone curtains to 10 and makes the power visible again.
TEST_F(JugadorTest, DuringTheEntryHeBlinksEveryThirdCycle) {
    jugador->setEstado(EstadoJugador::entrando);
    jugador->y = 300;
    jugador->poderVisible = false;
    SDL_Surface* vacio = lienzo();
    std::vector<bool> visto;
    for (int ciclo = 1; ciclo <= 7; ciclo++) {
        SDL_Surface* s = lienzo();
        // The curtains are zeroed before each draw to prove the draw itself restores them.
        jugador->clonIzquierdo->cortinilla = jugador->clonDerecho->cortinilla = 0;
        dibujar(ciclo, s);
        visto.push_back(!mismosPixeles(s, vacio));
        EXPECT_EQ(jugador->clonIzquierdo->cortinilla, 10);
        EXPECT_EQ(jugador->clonDerecho->cortinilla, 10);
        EXPECT_TRUE(jugador->poderVisible);
    }
    EXPECT_EQ(visto, (std::vector<bool>{true, true, false, false, false, true, true}));
}

TEST_F(JugadorTest, FallenAndLeavingHeroesShowLevelFlight) {
    // Both states draw picture 0 and become visible, and drawing never changes the state.
    for (int estado : {EstadoJugador::muerto, EstadoJugador::saliendo}) {
        jugador->setEstado(estado);
        jugador->selFrame(5);
        jugador->visible = false;
        dibujar(1);
        EXPECT_EQ(jugador->getActualFrame(), 0) << estado;
        EXPECT_TRUE(jugador->visible) << estado;
        EXPECT_EQ(jugador->getEstado(), estado);
    }
}

// Starting from tiempoPoder 0, the 320th draw plays the only warning and the power still runs on
// draw 400. Draw 401 ends it: inactive, timer 0, fantasma 0, power visible and clone curtain back
// at 10.
TEST_F(JugadorTest, ALastingPowerWarnsOnItsDraw320AndEndsOnIts401st) {
    juego.setPoderSel(TipoPoder::escudo);
    juego.setPoderActivo(1);
    juego.setTiempoPoder(0);
    jugador->setFantasma(1);
    std::vector<int> conAviso;
    std::vector<bool> escudoVisto;
    for (int dibujo = 1; dibujo <= 401; dibujo++) {
        callar();
        const int antes = jugador->barrera->contadorDibujo;
        dibujar(dibujo);
        if (!efectosSonando().empty()) conAviso.push_back(dibujo);
        // A shield draw shows as a rise in barrera's contadorDibujo, so draws 319 to 325 record
        // whether the shield was drawn.
        if (dibujo >= 319 && dibujo <= 325) escudoVisto.push_back(jugador->barrera->contadorDibujo > antes);
        if (dibujo == 400) {
            EXPECT_TRUE(juego.getPoderActivo());
        }
    }
    EXPECT_EQ(conAviso, std::vector<int>{320});
    // Past 320 the shield blinks on every third cycle.
    EXPECT_EQ(escudoVisto, (std::vector<bool>{true, true, false, false, false, true, true}));
    EXPECT_FALSE(juego.getPoderActivo());
    EXPECT_EQ(juego.getTiempoPoder(), 0);
    EXPECT_EQ(jugador->getFantasma(), 0);
    EXPECT_TRUE(jugador->poderVisible);
    EXPECT_EQ(jugador->clonIzquierdo->cortinilla, 10);
}

// A timer of 319 makes the next draw the 320th, the warning draw. rand() % 3 chooses among three
// warnings, and the sound plays on channel 3.
TEST_F(JugadorTest, TheEndOfPowerWarningIsOneOfThree) {
    const int avisos[3] = {EfectoSonido::desact_poder0, EfectoSonido::desact_poder1, EfectoSonido::desact_poder2};
    for (int r = 0; r < 3; r++) {
        const unsigned s = semillaPara(r, 3);
        juego.setPoderActivo(1);
        juego.setTiempoPoder(319);
        callar();
        std::srand(s);
        dibujar(1);
        EXPECT_EQ(efectosSonando(), std::vector<int>{avisos[r]}) << r;
        EXPECT_TRUE(Mix_Playing(3)) << r;
    }
}

// The shield picture advances on every 4th draw: 0 for draws 1 to 3, 1 for 4 to 7, 2 for 8 to 11,
// and back to 0 from 12. It is placed on the hero's centre using integer halves of its own size.
TEST_F(JugadorTest, TheShieldTurnsEveryFourthCycleCentredOnTheHero) {
    juego.setPoderSel(TipoPoder::escudo);
    juego.setPoderActivo(1);
    std::vector<int> fotos;
    for (int ciclo = 1; ciclo <= 13; ciclo++) {
        dibujar(ciclo);
        fotos.push_back(jugador->barrera->getActualFrame());
        EXPECT_EQ(jugador->barrera->x, jugador->getCentroX() - jugador->barrera->getAncho() / 2);
        EXPECT_EQ(jugador->barrera->y, jugador->getCentroY() - jugador->barrera->getAlto() / 2);
    }
    EXPECT_EQ(fotos, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0}));
    EXPECT_EQ(jugador->barrera->contadorDibujo, 13);
}

// x=201.5 checks that clone places use the float centre. The left clone sits 40 plus half the
// hero's width left of centre, the right one 40 right of it, both 15 below. With clonacion
// selected the shield is never drawn.
TEST_F(JugadorTest, TheClonesFlankTheHeroWithTheirCurtain) {
    juego.setPoderSel(TipoPoder::clonacion);
    juego.setPoderActivo(1);
    jugador->x = 201.5f;
    dibujar(1);
    const float cx = jugador->getCentroX(), cy = jugador->getCentroY();
    EXPECT_EQ(jugador->clonIzquierdo->x, cx - 40 - jugador->getAncho() / 2);
    EXPECT_EQ(jugador->clonIzquierdo->y, cy + 15);
    EXPECT_EQ(jugador->clonDerecho->x, cx + 40);
    EXPECT_EQ(jugador->clonDerecho->y, cy + 15);
    EXPECT_EQ(jugador->clonIzquierdo->contadorDibujo, 1);
    EXPECT_EQ(jugador->clonDerecho->contadorDibujo, 1);
    EXPECT_EQ(jugador->clonIzquierdo->cortinilla, 9);  // the wipe runs
    EXPECT_EQ(jugador->barrera->contadorDibujo, 0);
}

TEST_F(JugadorTest, TheFlareShowsNineteenPicturesOnlyWithALastingPower) {
    // Without a lasting power it waits.
    jugador->setMostrarFlare(1);
    for (int ciclo = 1; ciclo <= 30; ciclo++) dibujar(ciclo);
    EXPECT_EQ(jugador->flare->contadorDibujo, 0);
    EXPECT_TRUE(jugador->mostrarFlare);

    juego.setPoderSel(TipoPoder::escudo);
    juego.setPoderActivo(1);
    std::vector<int> fotos;
    for (int ciclo = 1; ciclo <= 21; ciclo++) {
        const int flareAntes = jugador->flare->contadorDibujo;
        const int foto = jugador->flare->getActualFrame();
        // A pending flare hides the shield, so the shield counter must not rise on those draws.
        const bool escudoOculto = jugador->mostrarFlare;
        const int escudoAntes = jugador->barrera->contadorDibujo;
        dibujar(ciclo);
        if (jugador->flare->contadorDibujo > flareAntes) fotos.push_back(foto);
        EXPECT_EQ(jugador->barrera->contadorDibujo, escudoAntes + (escudoOculto ? 0 : 1)) << ciclo;
    }
    // The flare shows pictures 0 to 18, one per draw, then clears its request and returns to
    // picture 0. The last two of the 21 draws show the shield again.
    std::vector<int> esperadas;
    for (int i = 0; i <= 18; i++) esperadas.push_back(i);
    EXPECT_EQ(fotos, esperadas);
    EXPECT_FALSE(jugador->mostrarFlare);
    EXPECT_EQ(jugador->flare->getActualFrame(), 0);

    // Placed on the hero's centre, two pixels to the left.
    jugador->setMostrarFlare(1);
    dibujar(22);
    SDL_Surface* primera = jugador->flare->listaFrames[0].surface;
    EXPECT_EQ(jugador->flare->x, jugador->getCentroX() - primera->w / 2 - 2);
    EXPECT_EQ(jugador->flare->y, jugador->getCentroY() - primera->h / 2);
}

// On nivelComoJugar comprobarTeclas returns 0 and ignores keys, yet direct calls to moverArriba
// and crearDisparo still move 8 pixels, fire and sound.
TEST_F(JugadorTest, OnLevelZeroOnlyTheScriptMovesAndFires) {
    juego.setNivel(Nivel::nivelComoJugar);
    sostener({SDLK_UP, SDLK_LCTRL});
    EXPECT_EQ(turno(), 0);
    EXPECT_EQ(jugador->y, 200);
    EXPECT_EQ(balasVolando(), 0);
    jugador->moverArriba();
    jugador->crearDisparo(&juego, audio);
    EXPECT_EQ(jugador->y, 192);
    EXPECT_EQ(balasVolando(), 1);
    EXPECT_EQ(vecesSonando(EfectoSonido::disparo), 1);
}

TEST_F(JugadorTest, UnLoadFreesWhatTheSpriteBaseWouldAndLeavesTheRestToTheDestructor) {
    // unLoad frees hero pictures 0 to 6 but not 7, and shield pictures 0 and 1 but not 2. The
    // shadow, clones, flare and bullets keep theirs.
    jugador->unLoad();
    for (int i = 0; i < 7; i++) EXPECT_EQ(jugador->listaFrames[i].surface, nullptr) << i;
    EXPECT_NE(jugador->listaFrames[7].surface, nullptr);
    // One-picture sprites free nothing; the shield keeps its last picture.
    EXPECT_NE(jugador->sombra->listaFrames[0].surface, nullptr);
    EXPECT_NE(jugador->clonIzquierdo->listaFrames[0].surface, nullptr);
    EXPECT_EQ(jugador->barrera->listaFrames[0].surface, nullptr);
    EXPECT_EQ(jugador->barrera->listaFrames[1].surface, nullptr);
    EXPECT_NE(jugador->barrera->listaFrames[2].surface, nullptr);
    EXPECT_NE(jugador->flare->listaFrames[0].surface, nullptr);
    EXPECT_NE(jugador->getDisparoJugador()->getDisparo(0)->listaFrames[0].surface, nullptr);
}

TEST_F(JugadorTest, WithoutTheDataFolderHeSaysSoAndPlaysOnWithoutPictures) {
    // An empty temporary folder becomes the working directory, so every picture lookup fails.
    ayudas::DirectorioTemporal vacio;
    ayudas::CarpetaDeTrabajo cd(vacio.ruta());
    Jugador j(8);
    // salidaDe collects what is printed while loading, so each failed name can be checked.
    const std::string salida = ayudas::salidaDe([&] { j.cargarSprites(pantalla); });
    EXPECT_NE(salida.find("No se cargo la imagen: zambomelon0.zimp"), std::string::npos);
    EXPECT_NE(salida.find("No se cargo la imagen: bala1.zimp"), std::string::npos);
    EXPECT_NE(salida.find("No se cargo la imagen: flare19.zimp"), std::string::npos);

    // With no picture the size counts as 0, so the entry lands at (260, 480).
    j.setEstado(EstadoJugador::entrando);
    EXPECT_EQ(j.x, 260);
    EXPECT_EQ(j.y, 480);
    j.setEstado(EstadoJugador::jugando);
    juego.setPoderActivo(1);
    juego.setPoderSel(TipoPoder::clonacion);
    j.setMostrarFlare(1);
    sostener({SDLK_LEFT, SDLK_LCTRL});
    SDL_Surface* l = lienzo();
    // Thirty cycles of left input with fire, clones and a pending flare must all run with no
    // pictures at all.
    for (int ciclo = 1; ciclo <= 30; ciclo++) {
        juego.setCiclos(ciclo);
        j.comprobarTeclas(&juego, &joystick, audio, true, true, true);
        j.getDisparoJugador()->mover(l);
        j.dibujar(l, &juego, &joystick, audio);
    }
    // The x never reaches 0 before a step, so no step is refused: 260 - 240 = 20.
    EXPECT_EQ(j.x, 260 - 8 * 30);
    j.morir(audio);
    // With height 0 the fall limit is 475, which the 15-pixel steps pass well within the 70 draws
    // allowed.
    for (int ciclo = 31; ciclo <= 100 && j.getEstado() == EstadoJugador::muriendo; ciclo++) {
        juego.setCiclos(ciclo);
        j.dibujar(l, &juego, &joystick, audio);
    }
    EXPECT_EQ(j.getEstado(), EstadoJugador::muerto);
    j.unLoad();
}

}  // namespace
