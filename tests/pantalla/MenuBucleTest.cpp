// The main loop acting on the menu's answers: a mission start, the
// how-to-play, a new tick after the options are saved, and quitting.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Audio.h"
#include "ClavesMision.h"
#include "Configuracion.h"
#include "Juego.h"
#include "Opciones.h"
#include "Partida.h"

using namespace partida;
using namespace EstadoPantalla;

namespace {

// Each test builds on PartidaTest; elegir puts the cursor straight on a main item, queues Enter
// and runs one pass with its output captured, so no cursor keys are needed.
class MenuBucleTest : public PartidaTest {
protected:
    // A pass of the menu with the cursor on a main item and Enter.
    void elegir(int item) {
        p->opciones->opcion = item;
        pulsarTecla(SDLK_RETURN);
        salidaDe([&] { pasada(); });
    }
};

TEST_F(MenuBucleTest, TheMenuQuitsTheProgram) {
    // Three ways out are tried in turn (Escape, closing the window, and Enter on item 7), each
    // from a fresh start at the title screen.
    const std::function<void(Pantalla*)> salidas[] = {
        [](Pantalla*) { pulsarTecla(SDLK_ESCAPE); },
        [](Pantalla*) { cerrarVentana(); },
        [](Pantalla* p) {
            p->opciones->opcion = 7;
            pulsarTecla(SDLK_RETURN);
        },
    };
    for (const auto& salida : salidas) {
        pasarPortada();
        salida(p);
        salidaDe([&] { pasada(); });
        EXPECT_TRUE(p->getSalir());
        // Quitting leaves the state at enOpciones: the menu sets the quit flag rather than moving
        // to another state.
        EXPECT_EQ(p->estado, enOpciones);
        // The screen and SDL are torn down at the end of each way out, so the next one starts from
        // nothing.
        delete p;
        p = nullptr;
        SDL_Quit();
    }
}

TEST_F(MenuBucleTest, JugarStartsMissionOneAndTheLoopPlaysIt) {
    pasarPortada();
    elegir(0);
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_FALSE(p->getSalir());
    EXPECT_EQ(p->juego->getNivel(), Nivel::nivel1);
    // A mission started from the menu begins at cycle 0 with one continue and no zone passed.
    EXPECT_EQ(p->juego->getCiclos(), 0);
    EXPECT_EQ(p->juego->getContinue(), 1);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaNinguna);
    EXPECT_EQ(chunkEnCanal(Audio::canalMusica), chunk::fase1);
    salidaDe([&] { pasada(); });
    // The menu pass only set the mission up, so the next pass is the first to advance the cycle
    // count.
    EXPECT_EQ(p->juego->getCiclos(), 1) << "the next pass is a gameplay frame";
}

TEST_F(MenuBucleTest, ComoJugarStartsTheHowToPlayLevelInItsOwnState) {
    pasarPortada();
    elegir(5);
    EXPECT_EQ(p->estado, enComoJugar);
    EXPECT_EQ(p->juego->getNivel(), Nivel::nivelComoJugar);
    EXPECT_EQ(p->juego->getCiclos(), 0);
}

TEST_F(MenuBucleTest, SavedOptionsGiveTheLoopItsNewTickAndTheMenuStays) {
    // The expected tick for each vel_juego setting, indexed by the setting: 0 gives 52, 1 gives 42
    // and 2 gives 32.
    const int velocidades[] = {52, 42, 32};
    pasarPortada();
    for (int v = 0; v < 3; v++) {
        SCOPED_TRACE(v);
        elegir(1);
        ASSERT_EQ(p->opciones->pantallaMenu, PantallaMenu::menuOpciones);
        p->opciones->opcionVelocidadJuego = v;
        // Item 6 of the options screen with Enter saves and goes back to the main menu, which is
        // why elegir(1) can open the options again on the next turn.
        p->opciones->opcion_Opcion = 6;
        pulsarTecla(SDLK_RETURN);
        std::string salida = salidaDe([&] { pasada(); });
        EXPECT_EQ(p->velocidadJuego, unsigned(velocidades[v]));
        EXPECT_EQ(p->estado, enOpciones);
        EXPECT_NE(salida.find("Configuramos pantalla\n"), std::string::npos) << "the video mode is set again";
        // The saved setting is checked in the file under the user's folder and in the loaded
        // configuration, and both must agree.
        EXPECT_NE(ayudas::leer(usuario() + "/opciones.dat").find("vel_juego:" + std::to_string(v) + "\n"),
                  std::string::npos);
        EXPECT_EQ(p->configuracion->getOpcion("vel_juego"), v);
    }
    // The menu goes on with the next pass.
    pulsarTecla(SDLK_DOWN);
    salidaDe([&] { pasada(); });
    // elegir(1) left the cursor on 1, so one Down moving it to 2 shows the main menu still takes
    // keys.
    EXPECT_EQ(p->opciones->opcion, 2);
}

TEST_F(MenuBucleTest, AMissionCodeStartsItsMissionAtItsCycle) {
    pasarPortada();
    elegir(4);
    ASSERT_EQ(p->opciones->pantallaMenu, PantallaMenu::menuClave);
    const ClaveMision& c = ClavesMision::claves[3];
    // Each character of the code word is queued as its own key, which relies on SDL's key codes
    // for letters matching their characters.
    for (const char* l = c.palabra; *l; l++) pulsarTecla(SDLKey(*l));
    pulsarTecla(SDLK_RETURN);
    salidaDe([&] { pasada(); });
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_EQ(p->juego->getNivel(), c.nivel);
    // A code starts its mission at its own cycle rather than at 0, and the menu goes back to its
    // main screen.
    EXPECT_EQ(p->juego->getCiclos(), c.ciclo);
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaNinguna);
    EXPECT_EQ(p->opciones->pantallaMenu, PantallaMenu::menuPrincipal);
}

}  // namespace
