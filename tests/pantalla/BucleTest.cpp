// The main loop, one pass at a time: the cover, the playing state's rules,
// the pause, the power selection, the quit question, the conversation,
// the how-to-play state and the window close in every state.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Audio.h"
#include "Intercom.h"
#include "Joystick.h"
#include "Juego.h"
#include "Partida.h"

using namespace partida;
using namespace EstadoPantalla;

namespace {

class BucleTest : public PartidaTest {};

// The cover keeps the loop in enPortada for two passes with no Juego; the third builds the game
// and audio, starts the menu tune and runs the common load.
TEST_F(BucleTest, TheCoverPlaysThenTheCommonLoadRunsOnceAndTheMenuMusicStarts) {
    crearPantalla();
    EXPECT_EQ(p->estado, enPortada);
    EXPECT_EQ(p->juego, nullptr);
    std::string salida = salidaDe([&] {
        pasada();
        pasada();
    });
    EXPECT_EQ(p->estado, enPortada) << "the cover lasts three cycles";
    EXPECT_EQ(p->juego, nullptr);
    salida = salidaDe([&] { pasada(); });
    EXPECT_EQ(p->estado, enOpciones);
    ASSERT_NE(p->juego, nullptr);
    ASSERT_NE(p->audio, nullptr);
    EXPECT_EQ(chunkEnCanal(Audio::canalMusica), chunk::opciones);
    EXPECT_NE(salida.find("Cargando elementos comunes\n"), std::string::npos);
    EXPECT_NE(salida.find("Cargados elementos comunes\n"), std::string::npos);
    Juego* juego = p->juego;
    // A further pass keeps the same Juego and prints no load message: the common load runs only
    // once.
    salida = salidaDe([&] { pasada(); });
    EXPECT_EQ(p->juego, juego);
    EXPECT_EQ(salida.find("Cargando elementos comunes"), std::string::npos);
}

// A key before the first pass ends the cover there: that pass starts the
// sound archive's read, builds the menu and runs the common load, which
// decodes what was read; the menu is ready with its tune.
TEST_F(BucleTest, ACoverSkippedAtItsFirstPassReachesAReadyMenuWithItsTune) {
    crearPantalla();
    // No read of the sound archive has started before the first pass.
    EXPECT_EQ(p->lecturaSonidos, nullptr);
    pulsarTecla(SDLK_SPACE);
    const std::string salida = salidaDe([&] { pasada(); });
    EXPECT_EQ(p->estado, enOpciones);
    EXPECT_NE(p->opciones, nullptr);
    EXPECT_EQ(p->lecturaSonidos, nullptr) << "taken by the common load";
    ASSERT_NE(p->audio, nullptr);
    EXPECT_EQ(chunkEnCanal(Audio::canalMusica), chunk::opciones);
    // The last sound slot is filled after that one pass.
    EXPECT_NE(p->audio->sonidos[Audio::numSonidos - 1], nullptr);
    EXPECT_NE(salida.find("Cargados elementos comunes\n"), std::string::npos);
    // The next pass stays in the menu with nothing left to finish.
    pasada();
    EXPECT_EQ(p->estado, enOpciones);
}

// One key, button or axis event in the playing state, and where it leads.
struct CasoJuego {
    // Used as the test's name suffix by the name generator at the end of INSTANTIATE_TEST_SUITE_P.
    const char* nombre;
    // Optional setup run on the screen after the mission starts and before any button is held.
    std::function<void(Pantalla*)> preparar;
    // Queues the events the single pass will read.
    std::function<void()> eventos;
    int botonSostenido;  // -1 none
    // The state expected after that one pass.
    int estado;
};

class ReglasDelJuego : public BucleTest, public ::testing::WithParamInterface<CasoJuego> {};

// Each case starts mission 1, runs its setup, holds its button, queues its events and runs exactly
// one pass.
TEST_P(ReglasDelJuego, OneEventOnePass) {
    const CasoJuego& c = GetParam();
    empezarMision(1);
    if (c.preparar) c.preparar(p);
    if (c.botonSostenido >= 0) sostenerBoton(c.botonSostenido, true);
    c.eventos();
    pasada();
    EXPECT_EQ(p->estado, c.estado);
    // Pause and power selection must remember the playing state to return to.
    if (c.estado == enPausa || c.estado == enSel_Poder) {
        EXPECT_EQ(p->bucle.estadoGuardado, enJuego);
    }
    // No case ends the loop.
    EXPECT_FALSE(p->getSalir());
}

auto abrirIntercom = [](Pantalla* p) { p->intercom->setIntercomAbierto(1); };
auto conPoder = [](Pantalla* p) { p->juego->setPoderActivo(true); };

// The intercom opens only while it is ringing and either Space or a held button 3 comes with an
// event; a button event without the button held opens nothing, and an axis event does not open
// power selection even with button 1 held.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReglasDelJuego,
    ::testing::Values(
        CasoJuego{"P", nullptr, [] { pulsarTecla(SDLK_p); }, -1, enPausa},
        CasoJuego{"Escape", nullptr, [] { pulsarTecla(SDLK_ESCAPE); }, -1, enSalirPartida},
        CasoJuego{"SpaceWithTheIntercomClosed", nullptr, [] { pulsarTecla(SDLK_SPACE); }, -1, enJuego},
        CasoJuego{"SpaceWithTheIntercomOpen", abrirIntercom, [] { pulsarTecla(SDLK_SPACE); }, -1, enIntercom},
        CasoJuego{"ButtonThreeWithTheIntercomOpen", abrirIntercom, [] { pulsarBoton(3); }, 3, enIntercom},
        CasoJuego{"AnyKeyWhileButtonThreeIsHeld", abrirIntercom, [] { pulsarTecla(SDLK_a); }, 3, enIntercom},
        CasoJuego{"ButtonThreeWithTheIntercomClosed", nullptr, [] { pulsarBoton(3); }, 3, enJuego},
        CasoJuego{"AButtonEventWithNothingHeld", abrirIntercom, [] { pulsarBoton(3); }, -1, enJuego},
        CasoJuego{"LeftShift", nullptr, [] { pulsarTecla(SDLK_LSHIFT); }, -1, enSel_Poder},
        CasoJuego{"RightShift", nullptr, [] { pulsarTecla(SDLK_RSHIFT); }, -1, enSel_Poder},
        CasoJuego{"ButtonOne", nullptr, [] { pulsarBoton(1); }, 1, enSel_Poder},
        CasoJuego{"ShiftWhileAPowerRuns", conPoder, [] { pulsarTecla(SDLK_LSHIFT); }, -1, enJuego},
        CasoJuego{"EnterDoesNothing", nullptr, [] { pulsarTecla(SDLK_RETURN); }, -1, enJuego},
        CasoJuego{"AxisMotionIsNotRead", nullptr, [] { moverEje(0, 32000); }, 1, enJuego}),
    [](const ::testing::TestParamInfo<CasoJuego>& i) { return std::string(i.param.nombre); });

TEST_F(BucleTest, TheIntercomConversationPlaysAndReturnsToTheGameWithTheHudRedrawn) {
    empezarMision(1);
    p->intercom->setIntercomAbierto(1);
    // Starts the ring so the test can see that entering the conversation stops it.
    p->audio->empezarIntercom();
    pulsarTecla(SDLK_SPACE);
    pasada();
    ASSERT_EQ(p->estado, enIntercom);
    EXPECT_FALSE(Mix_Playing(Audio::canalIntercom)) << "the ring stops";
    EXPECT_NE(p->intercom->animacion, nullptr);
    // Set to 1 so the test can see it cleared to 0 when play resumes.
    p->juego->setHacerClip(1);
    // The least conversation ends on its first cycle, once it has been read.
    salidaDe([&] {
        // At most five passes, so a conversation that never ends fails the test instead of hanging
        // it.
        for (int k = 0; k < 5 && p->estado == enIntercom; k++) pasada();
    });
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_FALSE(p->intercom->getIntercomAbierto());
    EXPECT_EQ(p->juego->getHacerClip(), 0);
}

TEST_F(BucleTest, AConversationOfTheHowToPlayMissionReturnsToIt) {
    empezarMision(0);
    p->estado = enIntercom;
    // The state is set by hand, so the conversation's player is loaded here as the loop would have
    // done.
    p->intercom->cargarAnimacion();
    salidaDe([&] { pasada(); });
    EXPECT_EQ(p->estado, enComoJugar);
}

TEST_F(BucleTest, PauseReturnsToThePlayingStateWithPOrEscape) {
    // Each key gets a fresh mission 1, so the second round does not start from the first round's
    // state.
    for (SDLKey salida : {SDLK_p, SDLK_ESCAPE}) {
        empezarMision(1);
        pulsarTecla(SDLK_p);
        pasada();
        ASSERT_EQ(p->estado, enPausa);
        // While paused the game's cycle count does not move, and a key other than P or Escape
        // leaves the pause open.
        const int ciclos = p->juego->getCiclos();
        pasada();
        EXPECT_EQ(p->estado, enPausa);
        EXPECT_EQ(p->juego->getCiclos(), ciclos) << "the game stands still";
        pulsarTecla(SDLK_a);
        pasada();
        EXPECT_EQ(p->estado, enPausa);
        pulsarTecla(salida);
        pasada();
        EXPECT_EQ(p->estado, enJuego);
    }
}

// Pause and power selection opened in one pass: neither is saved as the
// state to return to, so the game always resumes.
struct CasoBloqueo {
    const char* nombre;
    std::function<void(BucleTest&)> eventos;
    int abierto;      // the screen that opened
    SDLKey cerrar;    // the key that closes it
};

class PausaYSeleccionNoSeBloquean : public BucleTest, public ::testing::WithParamInterface<CasoBloqueo> {
public:
    // Public, so a case's lambda, which only receives a BucleTest&, can hold a button through a
    // cast to this fixture.
    void sostener(int b) { sostenerBoton(b, true); }
};

// Opens one screen with the case's events in one pass, checks that it saved enJuego, then closes
// it with the case's key.
TEST_P(PausaYSeleccionNoSeBloquean, TheGameResumes) {
    const CasoBloqueo& c = GetParam();
    empezarMision(1);
    c.eventos(*this);
    pasada();
    ASSERT_EQ(p->estado, c.abierto);
    EXPECT_EQ(p->bucle.estadoGuardado, enJuego);
    // Button 1 is released before the closing key, so the held button plays no part in the pass
    // that should resume the game.
    sostenerBoton(1, false);
    pulsarTecla(c.cerrar);
    salidaDe([&] { pasada(); });
    EXPECT_EQ(p->estado, enJuego);
}

// The second event of each pass is ignored: Shift does not open power selection over the pause, P
// does not pause the power selection, and P with button 1 held opens the pause, not the selection.
INSTANTIATE_TEST_SUITE_P(
    Casos, PausaYSeleccionNoSeBloquean,
    ::testing::Values(CasoBloqueo{"PThenShift",
                                  [](BucleTest&) {
                                      pulsarTecla(SDLK_p);
                                      pulsarTecla(SDLK_LSHIFT);
                                  },
                                  enPausa, SDLK_p},
                      CasoBloqueo{"ShiftThenP",
                                  [](BucleTest&) {
                                      pulsarTecla(SDLK_RSHIFT);
                                      pulsarTecla(SDLK_p);
                                  },
                                  enSel_Poder, SDLK_RETURN},
                      CasoBloqueo{"PWhileButtonOneIsHeld",
                                  [](BucleTest& t) {
                                      static_cast<PausaYSeleccionNoSeBloquean&>(t).sostener(1);
                                      pulsarTecla(SDLK_p);
                                  },
                                  enPausa, SDLK_ESCAPE}),
    [](const ::testing::TestParamInfo<CasoBloqueo>& i) { return std::string(i.param.nombre); });

// Three key events in one pass: the pause opens on the first P, and neither the Space nor the
// second P changes the saved state.
TEST_F(BucleTest, APressHandledAfterPKeepsThePauseSavedState) {
    empezarMision(1);
    pulsarTecla(SDLK_p);
    pulsarTecla(SDLK_SPACE);  // intercom closed: nothing
    pulsarTecla(SDLK_p);      // the pause does not open over itself
    pasada();
    EXPECT_EQ(p->estado, enPausa);
    EXPECT_EQ(p->bucle.estadoGuardado, enJuego);
}

TEST_F(BucleTest, PowerSelectionCyclesThePowersWithArrowsAndAxis) {
    empezarMision(1);
    pulsarTecla(SDLK_LSHIFT);
    pasada();
    ASSERT_EQ(p->estado, enSel_Poder);
    EXPECT_EQ(p->juego->getPoderSel(), TipoPoder::escudo);

    struct Paso {
        std::function<void()> evento;
        int poder;
    };
    // Right and Left step through escudo, bomba, clonacion and amarillo with wrap-around; axis 0
    // steps only past 3200 either way, e.g. 3201 moves and 3200 does not.
    const std::vector<Paso> pasos = {
        {[] { pulsarTecla(SDLK_RIGHT); }, TipoPoder::bomba},
        {[] { moverEje(0, 3201); }, TipoPoder::clonacion},
        {[] { moverEje(0, 3200); }, TipoPoder::clonacion},  // not beyond 3200
        {[] { moverEje(1, 32000); }, TipoPoder::clonacion},  // axis 1 is not read
        {[] { pulsarTecla(SDLK_RIGHT); }, TipoPoder::amarillo},
        {[] { pulsarTecla(SDLK_RIGHT); }, TipoPoder::escudo},
        {[] { pulsarTecla(SDLK_LEFT); }, TipoPoder::amarillo},
        {[] { moverEje(0, -3201); }, TipoPoder::clonacion},
    };
    for (const Paso& paso : pasos) {
        // Stops every channel so the beep check only sees a sound played by this step.
        Mix_HaltChannel(-1);
        const int antes = p->juego->getPoderSel();
        paso.evento();
        pasada();
        EXPECT_EQ(p->juego->getPoderSel(), paso.poder);
        EXPECT_EQ(p->estado, enSel_Poder);
        if (antes != paso.poder) {
            EXPECT_TRUE(sonoEnAlgunCanal(chunk::beep1));
        }
    }
}

TEST_F(BucleTest, ClosingThePowerSelectionPlaysTheChosenPowerAndResumes) {
    struct Caso {
        int poder;
        std::function<void(BucleTest&)> cerrar;
        std::vector<int> chunks;
    };
    // Escape, Return and either Shift all close the selection; bomba may play either of its two
    // chunks.
    const std::vector<Caso> casos = {
        {TipoPoder::escudo, [](BucleTest&) { pulsarTecla(SDLK_ESCAPE); }, {chunk::actEscudo}},
        {TipoPoder::bomba, [](BucleTest&) { pulsarTecla(SDLK_RETURN); }, {chunk::actBomba0, chunk::actBomba1}},
        {TipoPoder::clonacion, [](BucleTest&) { pulsarTecla(SDLK_LSHIFT); }, {chunk::actClonacion}},
        {TipoPoder::amarillo, [](BucleTest&) { pulsarTecla(SDLK_RSHIFT); }, {chunk::actAmarillo}},
    };
    for (const Caso& c : casos) {
        empezarMision(1);
        // The choice is set before the selection opens, so each case closes on its own power.
        p->juego->setPoderSel(c.poder);
        pulsarTecla(SDLK_LSHIFT);
        pasada();
        ASSERT_EQ(p->estado, enSel_Poder);
        c.cerrar(*this);
        pasada();
        EXPECT_EQ(p->estado, enJuego) << c.poder;
        // The chunk left on channel 3 must be one of the case's.
        const int sonado = chunkEnCanal(3);
        EXPECT_NE(std::find(c.chunks.begin(), c.chunks.end(), sonado), c.chunks.end()) << c.poder;
    }
}

TEST_F(BucleTest, JoystickButtonOneClosesThePowerSelection) {
    empezarMision(1);
    // Button 1 held with a button event opens the selection; the next button event while it is
    // held closes it.
    sostenerBoton(1, true);
    pulsarBoton(1);
    pasada();
    ASSERT_EQ(p->estado, enSel_Poder);
    pulsarBoton(1);  // still held: the same button closes it
    pasada();
    EXPECT_EQ(p->estado, enJuego);
}

TEST_F(BucleTest, TheQuitQuestionTogglesAndAnswers) {
    // No: back to the game, drawn in full next time.
    empezarMision(1);
    pulsarTecla(SDLK_ESCAPE);
    pasada();
    ASSERT_EQ(p->estado, enSalirPartida);
    // Opening the question writes img.bmp in the user's folder.
    EXPECT_TRUE(ayudas::existe(usuario() + "/img.bmp"));
    pasada();
    // The first pass in the question draws choice 0.
    EXPECT_EQ(p->seleccionDibujada, 0);
    pulsarTecla(SDLK_RIGHT);
    // Right and Return are separate events, so in one pass the choice toggles to 1 and is then
    // confirmed; 1 is No.
    pulsarTecla(SDLK_RETURN);
    pasada();
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_EQ(p->bucle.eleccion, 1);
    EXPECT_EQ(p->seleccionDibujada, -1);

    // Yes, by the axis and joystick button 0: back to the menu, every
    // channel stopped and the menu music on.
    pulsarTecla(SDLK_ESCAPE);
    pasada();
    ASSERT_EQ(p->estado, enSalirPartida);
    // A left push on axis 0 toggles the choice back to 0, Yes.
    moverEje(0, -20000);
    pasada();
    EXPECT_EQ(p->bucle.eleccion, 0);
    // A looping sound is started so the test can check that confirming Yes stops every channel.
    p->audio->empezarIntercom();  // a sound that loops
    sostenerBoton(0, true);
    pulsarBoton(0);
    pasada();
    EXPECT_EQ(p->estado, enOpciones);
    EXPECT_EQ(p->seleccionDibujada, -1);
    EXPECT_FALSE(Mix_Playing(Audio::canalIntercom)) << "every channel stopped";
    EXPECT_EQ(chunkEnCanal(Audio::canalMusica), chunk::opciones);
}

TEST_F(BucleTest, AToggleDoesNotAlsoConfirm) {
    empezarMision(1);
    pulsarTecla(SDLK_ESCAPE);
    pasada();
    sostenerBoton(0, true);
    // One axis event that toggles is not also taken as a confirm, even with button 0 held.
    moverEje(0, 20000);  // button 0 held, but this event toggles
    pasada();
    EXPECT_EQ(p->estado, enSalirPartida);
    EXPECT_EQ(p->bucle.eleccion, 1);
}

TEST_F(BucleTest, EscapeInTheHowToPlayMissionGoesBackToTheMenu) {
    empezarMision(0);
    p->estado = enComoJugar;
    // Each pass in the how-to-play state advances the game one cycle; Space is ignored there and
    // Escape goes to the menu.
    const int ciclos = p->juego->getCiclos();
    pasada();
    EXPECT_EQ(p->juego->getCiclos(), ciclos + 1);
    pulsarTecla(SDLK_SPACE);
    pasada();
    EXPECT_EQ(p->estado, enComoJugar);
    pulsarTecla(SDLK_ESCAPE);
    pasada();
    EXPECT_EQ(p->estado, enOpciones);
}

TEST_F(BucleTest, VolverAOpcionesSendsThePlayingStateToTheMenu) {
    empezarMision(3);
    // The flag alone, with no event, sends the next pass to the menu and clears seleccionDibujada
    // to -1.
    p->setVolverAOpciones(true);
    pasada();
    EXPECT_EQ(p->estado, enOpciones);
    EXPECT_EQ(p->seleccionDibujada, -1);
}

// The window close ends the loop in every state that reads events; the
// states that read none leave it for the next one.
struct CasoCierre {
    const char* nombre;
    int estado;
    bool leeEventos;
};

class CierreDeVentana : public BucleTest, public ::testing::WithParamInterface<CasoCierre> {};

TEST_P(CierreDeVentana, EndsTheLoop) {
    const CasoCierre& c = GetParam();
    empezarMision(1);
    // Gives the hand-set states a saved state and a score to work from, since the mission was
    // started in play.
    p->bucle.estadoGuardado = enJuego;
    p->juego->setPuntos(0);
    p->estado = c.estado;
    cerrarVentana();
    salidaDe([&] { pasada(); });
    // A state that reads events notices the close in the same pass; the others leave SDL_QUIT
    // queued.
    EXPECT_EQ(p->getSalir(), c.leeEventos);
    if (!c.leeEventos) {
        salidaDe([&] { pasada(); });
        EXPECT_TRUE(p->getSalir()) << "noticed by the state that follows";
    }
}

// Only enFinPartida and enIntercom read no events in their pass.
INSTANTIATE_TEST_SUITE_P(Estados, CierreDeVentana,
                         ::testing::Values(CasoCierre{"Pausa", enPausa, true}, CasoCierre{"Juego", enJuego, true},
                                           CasoCierre{"FinPartida", enFinPartida, false},
                                           CasoCierre{"Opciones", enOpciones, true},
                                           CasoCierre{"GameOver", enGameOver, true},
                                           CasoCierre{"Record", enRecord, true},
                                           CasoCierre{"SalirPartida", enSalirPartida, true},
                                           CasoCierre{"Intercom", enIntercom, false},
                                           CasoCierre{"Mensaje", enMensaje, true},
                                           CasoCierre{"SelPoder", enSel_Poder, true},
                                           CasoCierre{"ComoJugar", enComoJugar, true}),
                         [](const ::testing::TestParamInfo<CasoCierre>& i) { return std::string(i.param.nombre); });

TEST_F(BucleTest, AStateOutsideTheTableOnlyTicks) {
    empezarMision(1);
    // 12 is not one of the loop's states: the pass neither advances the game nor reads the queued
    // Escape.
    p->estado = 12;
    const int ciclos = p->juego->getCiclos();
    pulsarTecla(SDLK_ESCAPE);
    pasada();
    EXPECT_EQ(p->estado, 12);
    EXPECT_EQ(p->juego->getCiclos(), ciclos);
    SDL_Event e;
    EXPECT_EQ(SDL_PollEvent(&e), 1) << "the event is left unread";
}

TEST_F(BucleTest, TheMenuEndsTheLoop) {
    // From the main menu, Escape ends the loop.
    pasarPortada();
    pulsarTecla(SDLK_ESCAPE);
    pasada();
    EXPECT_TRUE(p->getSalir());
}

}  // namespace
