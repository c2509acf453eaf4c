// A radio conversation of the data pack played by the main loop: answered
// with SPACE, it plays until a key ends it, and a window close made while it
// plays ends the game in the playing state that follows.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "Audio.h"
#include "Intercom.h"
#include "Juego.h"
#include "Partida.h"

using namespace partida;
using namespace EstadoPantalla;

namespace {

class ConversacionTest : public PartidaTest {
protected:
    void SetUp() override {
        PartidaTest::SetUp();
        for (const char* a : {"conversaciones.zc", "intercom.zim"}) {
            const std::string origen = std::string(DATA_DIR) + "/" + a;
            ASSERT_TRUE(ayudas::existe(origen)) << origen << ": build the datapack target";
            ASSERT_EQ(symlink(origen.c_str(), (trabajo() + "/data/" + a).c_str()), 0) << a;
        }
    }

    // Mission 1's first call, answered: the conversation runs.
    void contestar() {
        empezarMision(1);
        p->intercom->abrirIntercom(1, 1, p->audio);
        pulsarTecla(SDLK_SPACE);
        salidaDe([&] { pasada(); });
        ASSERT_EQ(p->estado, enIntercom);
        EXPECT_EQ(p->intercom->getEntradaConversacion(), "fase1_1_" + std::to_string(p->intercom->variante) + ".zxml");
    }
};

TEST_F(ConversacionTest, ARealConversationPlaysUntilAKeyEndsIt) {
    contestar();
    const int ciclos = p->juego->getCiclos();
    for (int k = 0; k < 20; k++) pasada();
    EXPECT_EQ(p->estado, enIntercom) << "the conversation is playing";
    EXPECT_EQ(p->juego->getCiclos(), ciclos) << "the game stands still meanwhile";
    EXPECT_TRUE(p->intercom->getIntercomAbierto());
    pulsarTecla(SDLK_ESCAPE);
    for (int k = 0; k < 100 && p->estado == enIntercom; k++) pasada();
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_FALSE(p->intercom->getIntercomAbierto());
    EXPECT_EQ(p->juego->getHacerClip(), 0);
    EXPECT_FALSE(p->getSalir());
}

TEST_F(ConversacionTest, AWindowCloseDuringItEndsTheGameInThePlayingStateThatFollows) {
    contestar();
    pasada();
    cerrarVentana();
    for (int k = 0; k < 10; k++) {
        pasada();
        EXPECT_FALSE(p->getSalir()) << "the conversation state reads no events";
        EXPECT_EQ(p->estado, enIntercom) << "a close is no key: the conversation goes on";
    }
    pulsarTecla(SDLK_ESCAPE);
    for (int k = 0; k < 100 && p->estado == enIntercom; k++) pasada();
    ASSERT_EQ(p->estado, enJuego);
    EXPECT_FALSE(p->getSalir());
    pasada();
    EXPECT_TRUE(p->getSalir()) << "noticed by the playing state";
}

}  // namespace
