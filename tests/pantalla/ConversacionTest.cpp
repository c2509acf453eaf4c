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
#include "comun/TestigoLectura.h"
#include "comun/Vigilante.h"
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

    // Passes until the answered conversation shows its first cycle, each
    // after the thread has decoded what the pass converts.
    void mostrarConversacion() {
        salidaDe([&] {
            for (int k = 0; k < 1000 && p->estado == enIntercom && p->intercom->leyendoConversacion(); k++) {
                {
                    comun::Vigilante vigilante("ConversacionTest: la conversación no se muestra");
                    p->intercom->esperarLectura();
                }
                pasada();
            }
        });
        ASSERT_FALSE(p->intercom->leyendoConversacion());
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
    mostrarConversacion();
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

// From the ring's first frame the conversation's pictures and sounds are
// decoded on a thread; a frame of play converts no more than its pieces,
// and an answer at any moment of the ring shows the frozen frame until the
// whole conversation is read, then its first cycle. Each pass here waits
// for the thread first, so that it has something to convert.
TEST_F(ConversacionTest, AnsweredAtAnyMomentOfTheRingItShowsTheFrozenFrameUntilItIsReadWhole) {
    for (int contestarEn : {0, 1, 10, 1000}) {
        SCOPED_TRACE(contestarEn);
        empezarMision(1);
        Intercom& i = *p->intercom;
        i.abrirIntercom(1, 1, p->audio);
        SDL_Animation* antes = nullptr;
        long long piezasAntes = 0, mayorJugando = 0;
        int pasadas = 0, pasadasLeyendo = 0;
        long volcadosLeyendo = 0;
        salidaDe([&] {
            while (pasadas < 2000 && (p->estado != enIntercom || i.leyendoConversacion())) {
                const bool lista = i.enPreparacion && i.enPreparacion->cargaTerminada();
                if (p->estado == enJuego && (pasadas == contestarEn || lista)) pulsarTecla(SDLK_SPACE);
                p->juego->setVidas(3);
                {
                    comun::Vigilante vigilante("ConversacionTest: la conversación no se lee");
                    i.esperarLectura();
                }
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
                if (p->estado == enJuego) mayorJugando = std::max(mayorJugando, hechas);
                antes = a;
                piezasAntes = a ? a->getPiezas() : 0;
            }
        });
        ASSERT_EQ(p->estado, enIntercom);
        ASSERT_FALSE(i.leyendoConversacion());
        ASSERT_TRUE(i.animacion->cargaTerminada());
        EXPECT_LE(mayorJugando, Intercom::piezasPorFrame) << "a frame of play while the call rang";
        if (contestarEn == 0) {
            EXPECT_GT(pasadasLeyendo, 0) << "answered at once, it was read after the answer";
        }
        EXPECT_EQ(volcadosLeyendo, 0) << "the frozen frame stays shown while it is read";
        EXPECT_EQ(i.animacion->ciclo, 1) << "its first cycle is on the screen";

        // The same player as a load at once.
        SDL_Animation deUnaVez(p->screen, 640, 480);
        deUnaVez.inVariable("fuente", "data/verabd.zttf");
        salidaDe([&] {
            deUnaVez.loadBuffer(Intercom::BufferFromRar("data/conversaciones.zc", i.getEntradaConversacion().c_str()),
                                "intercom.zim");
        });
        EXPECT_EQ(i.animacion->getPiezas(), deUnaVez.getPiezas());
        ASSERT_EQ(i.animacion->objetos.size(), deUnaVez.objetos.size());
        for (size_t k = 0; k < deUnaVez.objetos.size(); k++)
            EXPECT_EQ(i.animacion->objetos[k]->getFramesCargados(), deUnaVez.objetos[k]->getFramesCargados()) << k;
    }
}

// Keys pressed before the first cycle shows do not hang up: the player
// counts its keys from its first shown cycle on. A window close is left
// for the playing state, as during the conversation.
TEST_F(ConversacionTest, KeysPressedBeforeItsFirstCycleDoNotHangItUp) {
    contestar();
    ASSERT_TRUE(p->intercom->leyendoConversacion());
    pulsarTecla(SDLK_ESCAPE);
    pulsarTecla(SDLK_a);
    pulsarBoton(0);
    cerrarVentana();
    mostrarConversacion();
    for (int k = 0; k < 10; k++) pasada();
    EXPECT_EQ(p->estado, enIntercom) << "the conversation plays on";
    pulsarTecla(SDLK_a);
    for (int k = 0; k < 100 && p->estado == enIntercom; k++) pasada();
    ASSERT_EQ(p->estado, enJuego) << "a key once it shows hangs up";
    pasada();
    EXPECT_TRUE(p->getSalir()) << "the close is noticed by the playing state";
}

TEST_F(ConversacionTest, AWindowCloseDuringItEndsTheGameInThePlayingStateThatFollows) {
    contestar();
    mostrarConversacion();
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

// The call's reader held in the middle of its second entry, through the
// reader's seam: what the game does then shows whether it waits for it.
class LlamadaRetenidaTest : public ConversacionTest {
protected:
    // Mission 1's first call rings; its reader is held in its second entry.
    unsigned long sonarRetenida() {
        empezarMision(1);
        testigo.olvidar();
        testigo.retenerEnLaEntrada(2);
        p->intercom->abrirIntercom(1, 1, p->audio);
        salidaDe([&] { pasada(); });
        EXPECT_NE(p->intercom->enPreparacion, nullptr) << "the ring's first frame begins its reading";
        return testigo.esperarRetenida();
    }
    // After the way out or a drop: `lectura`'s thread has ended, the held
    // entry the last it began.
    void detenida(unsigned long lectura) {
        EXPECT_TRUE(testigo.terminada(lectura)) << "its thread was waited for";
        const std::vector<std::string> leidas = testigo.entradas(lectura);
        EXPECT_EQ(leidas.size(), 2u) << "nothing is read after the entry in hand";
    }

    comun::TestigoLectura testigo;
};

// The ring's frames go on, reading nothing more, and an answer's pass
// stops at its time, the frozen frame on screen; let go, the conversation
// is read and shows.
TEST_F(LlamadaRetenidaTest, NeitherARingFrameNorAnAnswerPassWaitsForTheReader) {
    sonarRetenida();
    Intercom& i = *p->intercom;
    salidaDe([&] {
        for (int k = 0; k < 5; k++) {
            comun::Vigilante vigilante("LlamadaRetenidaTest: un fotograma del timbre espera al hilo");
            pasada();
        }
    });
    ASSERT_EQ(p->estado, enJuego);
    ASSERT_NE(i.enPreparacion, nullptr);
    EXPECT_EQ(i.enPreparacion->getPiezas(), 1) << "the first piece, decoded before the hold";

    pulsarTecla(SDLK_SPACE);
    salidaDe([&] { pasada(); });
    ASSERT_EQ(p->estado, enIntercom);
    for (int k = 0; k < 3; k++) {
        // The tick is over: the pass reads what is ready, then stops.
        p->tiempoSiguiente = SDL_GetTicks();
        const long volcados = contadorVolcados::volcados();
        salidaDe([&] {
            comun::Vigilante vigilante("LlamadaRetenidaTest: la respuesta espera al hilo");
            pasada();
        });
        EXPECT_TRUE(i.leyendoConversacion()) << k;
        EXPECT_EQ(contadorVolcados::volcados(), volcados) << "the frozen frame stays";
    }
    testigo.soltarTodas();
    mostrarConversacion();
    EXPECT_EQ(i.animacion->ciclo, 1);
}

// A call hung up or replaced by another while its reader is held: the
// reader stops after the entry in hand and is waited for.
TEST_F(LlamadaRetenidaTest, ACallClosedOrReplacedStopsItsReaderAfterTheEntryInHand) {
    for (bool reemplazada : {false, true}) {
        SCOPED_TRACE(reemplazada);
        const unsigned long lectura = sonarRetenida();
        salidaDe([&] {
            {
                comun::Vigilante vigilante("LlamadaRetenidaTest: la llamada dejada no se detiene");
                if (reemplazada)
                    p->intercom->abrirIntercom(1, 2, p->audio);
                else
                    p->intercom->cerrarIntercom(p->audio);
            }
            comun::Vigilante vigilante("LlamadaRetenidaTest: la pasada tras dejar la llamada no termina");
            pasada();
        });
        detenida(lectura);
    }
}

// The way out (SdlMain's unLoad before SDL_Quit) stops a ringing call's
// reader and an answered one's, each held in the middle of an entry.
TEST_F(LlamadaRetenidaTest, TheWayOutStopsTheReaderOfARingingOrAnsweredCall) {
    for (bool contestada : {false, true}) {
        SCOPED_TRACE(contestada);
        const unsigned long lectura = sonarRetenida();
        if (contestada) {
            pulsarTecla(SDLK_SPACE);
            salidaDe([&] { pasada(); });
            ASSERT_EQ(p->estado, enIntercom);
        } else {
            cerrarVentana();
            salidaDe([&] { pasada(); });
            ASSERT_TRUE(p->getSalir());
        }
        {
            comun::Vigilante vigilante("LlamadaRetenidaTest: la salida no detiene el hilo");
            salidaDe([&] { p->unLoad(); });
        }
        detenida(lectura);
        EXPECT_EQ(p->intercom->enPreparacion, nullptr);
        EXPECT_EQ(p->intercom->animacion, nullptr);
        // The next case starts from a new game screen.
        delete p;
        p = nullptr;
    }
}

}  // namespace
