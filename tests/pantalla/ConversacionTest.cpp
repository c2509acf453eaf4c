// A radio conversation of the data pack played by the main loop: answered
// with SPACE, it plays until a key ends it, and a window close made while it
// plays ends the game in the playing state that follows.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "Audio.h"
#include "ContadorVolcados.h"
#include "Intercom.h"
#include "Juego.h"
#include "Partida.h"
#include "SDL_Animation.h"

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

// The conversation (script, pictures, texts, sounds, fade layer) is read a
// few pieces a frame: the ring's frames read it, and the conversation's
// first frames read what is left. Answered at once, a little into the ring
// or once it is all read, no frame reads more than its pieces.
TEST_F(ConversacionTest, NoFrameReadsMoreThanItsPiecesOfTheConversationWhenTheCallIsAnswered) {
    for (int contestarEn : {0, 4, 1000}) {
        SCOPED_TRACE(contestarEn);
        empezarMision(1);
        Intercom& i = *p->intercom;
        i.abrirIntercom(1, 1, p->audio);
        // The player of the call and its pieces before each pass.
        SDL_Animation* antes = nullptr;
        long long piezasAntes = 0, mayor = 0, mayorJugando = 0, total = 0;
        int pasadas = 0, pasadasAlContestar = -1, pasadasLeyendo = 0;
        long volcadosLeyendo = 0;
        salidaDe([&] {
            while (pasadas < 2000 && (p->estado != enIntercom || !i.animacion->cargaTerminada())) {
                const bool lista = i.enPreparacion && i.enPreparacion->cargaTerminada();
                if (p->estado == enJuego && (pasadas == contestarEn || lista)) {
                    pulsarTecla(SDLK_SPACE);
                    pasadasAlContestar = pasadas;
                }
                p->juego->setVidas(3);
                const bool leyendo = p->estado == enIntercom;
                const long volcados = contadorVolcados::volcados();
                pasada();
                pasadas++;
                if (leyendo && i.leyendoConversacion()) {
                    pasadasLeyendo++;
                    volcadosLeyendo += contadorVolcados::volcados() - volcados;
                }
                SDL_Animation* a = i.enPreparacion ? i.enPreparacion : i.animacion;
                const long long hechas = a ? a->getPiezas() - (a == antes ? piezasAntes : 0) : 0;
                mayor = std::max(mayor, hechas);
                if (p->estado == enJuego) mayorJugando = std::max(mayorJugando, hechas);
                total += hechas;
                antes = a;
                piezasAntes = a ? a->getPiezas() : 0;
            }
        });
        ASSERT_EQ(p->estado, enIntercom);
        ASSERT_TRUE(i.animacion->cargaTerminada());
        EXPECT_GT(total, 40) << "the whole conversation was read";
        EXPECT_EQ(total, i.animacion->getPiezas());
        EXPECT_LE(mayor, Intercom::piezasPorFrameContestada) << "answered at pass " << pasadasAlContestar;
        EXPECT_LE(mayorJugando, Intercom::piezasPorFrame) << "a frame of play while the call rang";
        EXPECT_FALSE(i.animacion->objetos.empty());
        // Meanwhile the frozen frame stays shown.
        if (contestarEn == 0) {
            EXPECT_GT(pasadasLeyendo, 5);
        }
        EXPECT_EQ(volcadosLeyendo, 0);
    }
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
