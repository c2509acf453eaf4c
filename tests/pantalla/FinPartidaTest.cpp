// The end of a game: lives run out, the high-score entry, the continue
// screen with its checkpoints, the mission-failed message, and the way on
// after a beaten boss.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Audio.h"
#include "Configuracion.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "Partida.h"

using namespace partida;
using namespace EstadoPantalla;

namespace {

// Adds two helpers to PartidaTest's game screen `p`: one drives a game from play to the screen
// chosen after the game-over check, the other types a word as key presses.
class FinPartidaTest : public PartidaTest {
protected:
    // From the playing state to the screen that follows the game-over check.
    void perderLaUltimaVida() {
        // A life count below zero is what the next pass takes as game over; that pass enters
        // enFinPartida, and the second one picks the record screen or the continue screen by the
        // score.
        p->juego->setVidas(-1);
        pasada();
        ASSERT_EQ(p->estado, enFinPartida);
        pasada();
    }
    void escribir(const char* letras) {
        // Each character becomes an SDLKey by a plain cast, which works for lowercase letters and
        // digits because SDL 1.2 gives those keys their ASCII codes.
        for (const char* c = letras; *c; c++) pulsarTecla(SDLKey(*c));
    }
};

TEST_F(FinPartidaTest, LivesBelowZeroEndTheGameWithEveryChannelStopped) {
    empezarMision(1);
    // The mission's music plays before the loss, so the zero below shows that the game-over pass
    // stopped it along with every other channel.
    ASSERT_TRUE(Mix_Playing(Audio::canalMusica));
    p->juego->setVidas(-1);
    pasada();
    EXPECT_EQ(p->estado, enFinPartida);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(p->juego->getHacerClip(), 1);
    pasada();
    EXPECT_EQ(p->estado, enGameOver) << "0 points is no high score";
    EXPECT_TRUE(ayudas::existe(usuario() + "/img.bmp"));
}

TEST_F(FinPartidaTest, AHighScoreIsTypedAndSaved) {
    empezarMision(1);
    // 6000 beats the score table's lowest entry, so the check leads to the record screen instead
    // of game over.
    p->juego->setPuntos(6000);
    perderLaUltimaVida();
    ASSERT_EQ(p->estado, enRecord);

    pulsarTecla(SDLK_RETURN);  // an empty name is not taken
    pasada();
    EXPECT_EQ(p->estado, enRecord);

    escribir("ab1c");  // not a letter: ignored
    // Only a, b and c were taken from "ab1c"; Backspace drops the c and Space adds nothing, so the
    // name left is "ab".
    pulsarTecla(SDLK_BACKSPACE);
    pulsarTecla(SDLK_SPACE);
    pasada();
    EXPECT_EQ(p->bucle.nombre, "ab");
    EXPECT_EQ(p->estado, enRecord);

    // Two Enters in one pass enter the score once: a second copy would push
    // out another player's score.
    pulsarTecla(SDLK_RETURN);
    pulsarTecla(SDLK_RETURN);
    pasada();
    EXPECT_EQ(p->estado, enGameOver);
    const std::string tabla = ayudas::leer(usuario() + "/puntuaciones.dat");
    const size_t ab = tabla.find("ab:6000\n");
    EXPECT_NE(ab, std::string::npos) << tabla;
    // A second search that starts past the first match finds nothing, so the score went in only
    // once.
    EXPECT_EQ(tabla.find("ab:6000\n", ab + 1), std::string::npos) << tabla;
    EXPECT_EQ(tabla.find("Torbellino"), std::string::npos) << "the lowest entry gave way";
    EXPECT_NE(tabla.find("Veloz:3000\n"), std::string::npos) << tabla;
    // The lowest score kept is now the new table's last entry, 3000, and a later record must beat
    // that.
    EXPECT_EQ(p->configuracion->getPuntuacionMenor(), 3000);
}

TEST_F(FinPartidaTest, TheNameTakesFifteenLettersAtMostAndIsKeptForTheNextEntry) {
    empezarMision(1);
    p->juego->setPuntos(9000);
    perderLaUltimaVida();
    ASSERT_EQ(p->estado, enRecord);
    // Seventeen letters are typed; only the first fifteen, a to o, are kept, and Backspace then
    // leaves fourteen.
    escribir("abcdefghijklmnopq");
    pasada();
    EXPECT_EQ(p->bucle.nombre, "abcdefghijklmno");
    pulsarTecla(SDLK_BACKSPACE);
    pasada();
    EXPECT_EQ(p->bucle.nombre, "abcdefghijklmn");
    pulsarTecla(SDLK_RETURN);
    pasada();
    ASSERT_EQ(p->estado, enGameOver);

    // The continue, then another record: the name typed before is offered.
    pulsarTecla(SDLK_RETURN);
    // Return with the default answer on the continue screen restarts play and spends the one
    // continue.
    pasada();
    ASSERT_EQ(p->estado, enJuego);
    p->juego->setPuntos(9500);
    perderLaUltimaVida();
    ASSERT_EQ(p->estado, enRecord);
    EXPECT_EQ(p->bucle.nombre, "abcdefghijklmn");
}

// One checkpoint case: the mission and zone passed before the loss, then what the restart must
// set.
struct CasoContinue {
    const char* nombre;
    int nivel, zona;
    int ciclos;   // frame count after the restart
    int final;    // the boss part, 0 when not started
    int fila;     // the map's top row
};

class ContinueEnElPuntoDeControl : public FinPartidaTest, public ::testing::WithParamInterface<CasoContinue> {};

TEST_P(ContinueEnElPuntoDeControl, RestartsTheMissionThere) {
    const CasoContinue& c = GetParam();
    empezarMision(c.nivel);
    p->juego->setZonaSobrepasada(c.zona);
    p->juego->setPuntos(1200);
    // A frame count that matches no checkpoint, so the expected one can only come from the
    // restart.
    p->juego->setCiclos(3333);
    perderLaUltimaVida();
    ASSERT_EQ(p->estado, enGameOver);
    pulsarTecla(SDLK_RETURN);
    salidaDe([&] { pasada(); });

    EXPECT_EQ(p->estado, enJuego);
    EXPECT_EQ(p->juego->getCiclos(), c.ciclos);
    EXPECT_EQ(p->getFinal(), c.final);
    EXPECT_EQ(p->mapa->fila, c.fila);
    EXPECT_EQ(p->juego->getNivel(), c.nivel);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), c.zona);
    // A restart spends the continue, clears the points and gives two lives.
    EXPECT_EQ(p->juego->getContinue(), 0);
    EXPECT_EQ(p->juego->getPuntos(), 0);
    EXPECT_EQ(p->juego->getVidas(), 2);
    EXPECT_EQ(p->seleccionDibujada, -1);
    EXPECT_EQ(p->juego->getEnFinal() != 0, c.final > 0);
    EXPECT_EQ(p->juego->getMapaParado() != 0, c.final > 0);
    EXPECT_EQ(p->jugador->getEstado(), EstadoJugador::entrando);
    if (c.zona == ZonaSobrepasada::zonaMitad) {
        // At the middle checkpoint the player's entry ends 110 frames after the restart frame: for
        // example 2080 + 110 = 2190.
        EXPECT_EQ(p->cicloFinEntrada, c.ciclos + 110);
    }
    if (c.final == 0) {
        // Outside the boss part the music channel holds the mission's chunk, whose index is the
        // mission less one; mission 2 plays chunk 1.
        EXPECT_EQ(chunkEnCanal(Audio::canalMusica), c.nivel - 1) << "the mission's music";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ContinueEnElPuntoDeControl,
    ::testing::Values(CasoContinue{"Mision1DesdeElPrincipio", 1, 0, 0, 0, 2431},
                      CasoContinue{"Mision1AMitad", 1, 1, 2080, 0, 1079},
                      CasoContinue{"Mision1EnElJefe", 1, 2, 4780, 4780, 2431},
                      CasoContinue{"Mision2AMitad", 2, 1, 2080, 0, 1079},
                      CasoContinue{"Mision2EnElJefe", 2, 2, 4550, 4550, 2431},
                      CasoContinue{"Mision3DesdeElPrincipio", 3, 0, 0, 0, 2431},
                      // The third mission's boss checkpoint restarts at the
                      // boss, not at the mission's start.
                      CasoContinue{"Mision3EnElJefe", 3, 2, 4550, 4550, 2431}),
    [](const ::testing::TestParamInfo<CasoContinue>& i) { return std::string(i.param.nombre); });

TEST_F(FinPartidaTest, TheLastContinueIsShownOnceThenTheMissionFailedMessage) {
    empezarMision(1);
    perderLaUltimaVida();
    // This Return spends the only continue, so the next game over finds none left.
    pulsarTecla(SDLK_RETURN);
    pasada();
    ASSERT_EQ(p->estado, enJuego);
    ASSERT_EQ(p->juego->getContinue(), 0);

    perderLaUltimaVida();
    ASSERT_EQ(p->estado, enGameOver);
    // No continue left: this pass draws the screen and switches to the
    // message; the pending confirmation does not restart the game.
    pulsarTecla(SDLK_RETURN);
    pasada();
    EXPECT_EQ(p->estado, enMensaje);
    EXPECT_EQ(p->juego->getContinue(), 0);
    EXPECT_TRUE(colorCerca(pixel(260, 210), color::txtContinuar));

    moverEje(0, 30000);  // anything but a key or a button is dropped
    pasada();
    EXPECT_EQ(p->estado, enMensaje);
    // The next pass replaces the continue text with the message, drawn in these colours.
    EXPECT_TRUE(colorCerca(pixel(270, 220), color::txtEscondio));
    EXPECT_TRUE(colorCerca(pixel(264, 290), color::txtFracasada));
    // A joystick button ends the message as a key does and opens the menu with its music.
    pulsarBoton(2);
    pasada();
    EXPECT_EQ(p->estado, enOpciones);
    EXPECT_EQ(chunkEnCanal(Audio::canalMusica), chunk::opciones);
}

// Every event handled while fire is held confirms: two confirmations in
// one pass, or a stick that moves a little, give no continue that is not
// there.
TEST_F(FinPartidaTest, NoContinueIsGrantedWhenNoneIsLeft) {
    // `continues` is 0 or 1 before the loss, `fuegoSostenido` keeps button 0 down through the
    // pass, and `estado` is the state expected after it.
    struct Caso {
        const char* nombre;
        int continues;
        bool fuegoSostenido;
        std::function<void()> eventos;
        int estado;
    };
    const Caso casos[] = {
        {"NoneLeftTwoEnters", 0, false, [] { pulsarTecla(SDLK_RETURN); pulsarTecla(SDLK_RETURN); }, enMensaje},
        {"NoneLeftFireHeld", 0, true, [] { pulsarBoton(0); pulsarTecla(SDLK_a); }, enMensaje},
        {"OneLeftTwoEnters", 1, false, [] { pulsarTecla(SDLK_RETURN); pulsarTecla(SDLK_RETURN); }, enJuego},
        {"OneLeftFireHeldAndTheStickNearTheMiddle", 1, true,
         [] {
             pulsarBoton(0);
             moverEje(0, 100);
             moverEje(1, -100);
         },
         enJuego},
    };
    for (const Caso& c : casos) {
        empezarMision(1);
        // A mission starts with one continue; removing it builds the cases with none left.
        if (c.continues == 0) p->juego->removeContinue();
        perderLaUltimaVida();
        ASSERT_EQ(p->estado, enGameOver) << c.nombre;
        // Fire is let go after the pass so that the next case starts with no button held.
        sostenerBoton(0, c.fuegoSostenido);
        c.eventos();
        salidaDe([&] { pasada(); });
        sostenerBoton(0, false);
        EXPECT_EQ(p->estado, c.estado) << c.nombre;
        // In every case the count ends at zero: one continue is spent once, and none is made up
        // when none is left.
        EXPECT_EQ(p->juego->getContinue(), 0) << c.nombre;
    }
}

TEST_F(FinPartidaTest, NoOnTheContinueScreenGoesBackToTheMenu) {
    empezarMision(1);
    perderLaUltimaVida();
    pulsarTecla(SDLK_LEFT);
    // Left moves to No and Return confirms it, so the continue stays unspent and the menu resets
    // the drawn selection.
    pulsarTecla(SDLK_RETURN);
    pasada();
    EXPECT_EQ(p->estado, enOpciones);
    EXPECT_EQ(p->seleccionDibujada, -1);
    EXPECT_EQ(p->juego->getContinue(), 1);
    EXPECT_EQ(chunkEnCanal(Audio::canalMusica), chunk::opciones);
}

TEST_F(FinPartidaTest, EscapeOnTheContinueScreenGoesToTheMenuWithoutARedrawMark) {
    empezarMision(1);
    perderLaUltimaVida();
    // This pass draws the continue screen with answer 0 marked; Escape then keeps that mark, where
    // No resets it to -1.
    pasada();
    ASSERT_EQ(p->seleccionDibujada, 0);
    pulsarTecla(SDLK_ESCAPE);
    pasada();
    EXPECT_EQ(p->estado, enOpciones);
    EXPECT_EQ(p->seleccionDibujada, 0);
    EXPECT_EQ(chunkEnCanal(Audio::canalMusica), chunk::opciones);
}

TEST_F(FinPartidaTest, TheContinueScreenOpensWithTheAnswerLastChosenOnTheQuitScreen) {
    empezarMision(1);
    pulsarTecla(SDLK_ESCAPE);
    pasada();
    // Right then Return on the quit screen picks its second answer, which resumes play; the
    // continue screen later opens on the same answer, 1.
    pulsarTecla(SDLK_RIGHT);
    pulsarTecla(SDLK_RETURN);
    pasada();
    ASSERT_EQ(p->estado, enJuego);
    perderLaUltimaVida();
    ASSERT_EQ(p->estado, enGameOver);
    pasada();
    EXPECT_EQ(p->seleccionDibujada, 1) << "drawn in full although the answer is the same as before";
    // The No text at x 310 is in the selected colour and the Yes text at x 210 in the unselected
    // one.
    EXPECT_TRUE(colorCerca(pixel(310, 280), color::txtNoSel));
    EXPECT_TRUE(colorCerca(pixel(210, 280), color::txtSiNoSel));
    EXPECT_TRUE(colorCerca(pixel(260, 210), color::txtContinuar));
}

TEST_F(FinPartidaTest, EscapeAfterABeatenBossStartsTheNextMissionWithOneContinueAndNoCheckpoint) {
    empezarMision(1);
    // A beaten boss: the final zone passed, no continue left, the boss part at 4780 and the way
    // out begun at 4900.
    p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaFinal);
    p->juego->removeContinue();
    p->setFinal(4780);
    p->setSalirFase(4900);
    pulsarTecla(SDLK_ESCAPE);
    salidaDe([&] { pasada(); });
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_EQ(p->juego->getNivel(), 2);
    // Mission 2 starts with its continue given back and its checkpoint and boss frames cleared.
    EXPECT_EQ(p->juego->getContinue(), 1);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaNinguna);
    EXPECT_EQ(p->getSalirFase(), 0);
    EXPECT_EQ(p->getFinal(), 0);
    EXPECT_EQ(chunkEnCanal(Audio::canalMusica), chunk::fase2);
}

TEST_F(FinPartidaTest, EscapeAfterTheLastBossGoesBackToTheMenuOnTheNextPass) {
    empezarMision(3);
    p->setFinal(4550);
    p->setSalirFase(5000);
    pulsarTecla(SDLK_ESCAPE);
    // The first pass only marks the way back and leaves mission 3 loaded; the menu comes one pass
    // later.
    pasada();
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_TRUE(p->getVolverAOpciones());
    EXPECT_EQ(p->juego->getNivel(), 3) << "nothing is loaded";
    pasada();
    EXPECT_EQ(p->estado, enOpciones);
}

}  // namespace
