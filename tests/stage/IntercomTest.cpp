// The intercom: who calls for each level and conversation, the variant and
// the script it plays, the random conversations, the ring, and the data
// pack's conversations played by the intercom's own player.
#include <gtest/gtest.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "Apoyo.h"
#include "Audio.h"
#include "Configuracion.h"
#include "Intercom.h"
#include "SDL_Animation.h"
#include "comun/Vigilante.h"

using namespace escenario;
using namespace PersonajeIntercom;

namespace {

// This builds the archive entry name of a call, for example fase2_1_0.zxml for level 2,
// conversation 1, variant 0.
std::string entrada(int fase, int conversacion, int variante) {
    return "fase" + std::to_string(fase) + "_" + std::to_string(conversacion) + "_" + std::to_string(variante) +
           ".zxml";
}

class IntercomTest : public EscenarioTest {
protected:
    Configuracion configuracion;  // the defaults, in memory
    // Members are built in declaration order, so configuracion already exists when intercom takes
    // its address.
    Intercom intercom{&configuracion};
};

using comun::vaciarEventos;

// Each row lists the caller expected for variants 0, 1 and 2. Only level 2, conversation 2 changes
// its caller by variant.
TEST_F(IntercomTest, TheTableOfCallsByLevelConversationAndVariant) {
    struct {
        int fase, conversacion;
        int personaje[3];  // by variant
    } casos[] = {
        {1, 1, {1, 1, 1}}, {1, 2, {1, 1, 1}}, {2, 1, {1, 1, 1}}, {2, 2, {1, 2, 4}},
        {3, 1, {1, 1, 1}}, {3, 2, {2, 2, 2}},
    };
    // A fixed seed makes the 60 random variant draws of each row the same on every run.
    std::srand(7);
    for (const auto& c : casos) {
        std::set<int> variantes;
        for (int k = 0; k < 60; k++) {
            // Closing before each open makes every draw start from a closed call.
            intercom.cerrarIntercom(nullptr);
            intercom.abrirIntercom(c.fase, c.conversacion, nullptr);
            const int v = intercom.variante;
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 2);
            variantes.insert(v);
            EXPECT_TRUE(intercom.getIntercomAbierto());
            // The drawn variant indexes the row's personaje array, so a wrong variant shows up as
            // a wrong caller.
            EXPECT_EQ(intercom.getPersonajeIntercom(), c.personaje[v]) << c.fase << "," << c.conversacion << "," << v;
            EXPECT_EQ(intercom.getEntradaConversacion(), entrada(c.fase, c.conversacion, v));
        }
        EXPECT_EQ(variantes.size(), 3u) << "every variant comes up";
    }

    // No row for it: the last caller stays, and the call still opens.
    intercom.abrirIntercom(3, 2, nullptr);
    intercom.cerrarIntercom(nullptr);
    intercom.abrirIntercom(1, 3, nullptr);
    EXPECT_TRUE(intercom.getIntercomAbierto());
    EXPECT_EQ(intercom.getPersonajeIntercom(), personajeMelindro);
    EXPECT_EQ(intercom.getEntradaConversacion(), entrada(1, 3, intercom.variante));

    // The how-to-play call is Chano's, whoever called last.
    const int variante = intercom.variante;
    // abrirIntercomComoJugar resets fase and conversacion to 0 but keeps the variant from the
    // previous call.
    intercom.abrirIntercomComoJugar(nullptr);
    EXPECT_TRUE(intercom.getIntercomAbierto());
    EXPECT_EQ(intercom.getPersonajeIntercom(), personajeChano);
    EXPECT_EQ(intercom.fase, 0);
    EXPECT_EQ(intercom.conversacion, 0);
    EXPECT_EQ(intercom.variante, variante);
}

TEST_F(IntercomTest, RandomCallsComeWithoutRepeatsUntilAllFiveHaveCome) {
    // This lists the expected caller of each random conversation, indexed by the conversation
    // number that abrirIntercom stores.
    const int llamante[Intercom::numAleatorias] = {5, 5, 4, 4, 4};
    for (unsigned semilla : {1u, 2u, 3u, 99u, 12345u}) {
        std::srand(semilla);
        // A new Intercom for each seed gives each run of five draws its own object.
        Intercom i(&configuracion);
        std::set<int> vistas;
        for (int k = 0; k < 5; k++) {
            // Level 0 with conversacionAleatoria asks for a random conversation, and the intercom
            // writes the one it chose into conversacion.
            i.abrirIntercom(0, Intercom::conversacionAleatoria, nullptr);
            vistas.insert(i.conversacion);
            EXPECT_EQ(i.fase, 0);
            EXPECT_EQ(i.getPersonajeIntercom(), llamante[i.conversacion]);
            EXPECT_EQ(i.getEntradaConversacion(), "aleatoria" + std::to_string(i.conversacion) + ".zxml");
        }
        EXPECT_EQ(vistas.size(), 5u) << "seed " << semilla;
        // The sixth clears the marks and may repeat any of them.
        const int sexta = i.obtenerAleatoria();
        int marcas = 0;
        for (int u : i.usadas) marcas += u;
        EXPECT_EQ(marcas, 1);
        EXPECT_EQ(i.usadas[sexta], 1);
    }
}

TEST_F(IntercomTest, NameLabels) {
    const char* esperados[] = {"Zambomelon", "Chano Brisa", "Melindro", "TV Puerto", "Mam\xC3\xA1", "Superm\xC3\xA1n"};
    for (int p = 0; p < 6; p++) EXPECT_STREQ(Intercom::getNombrePersonajeIntercom(p), esperados[p]) << p;
    // Indices outside 0 to 5 give an empty label instead of reading outside the name table.
    for (int p : {-1, 6, 100}) EXPECT_STREQ(Intercom::getNombrePersonajeIntercom(p), "") << p;
    intercom.abrirIntercom(3, 2, nullptr);
    EXPECT_STREQ(intercom.getNombrePersonajeIntercom(), "Melindro");
}

// This test needs the audio subsystem and a sounds archive holding a short intercom ring. Audio's
// init and load output is captured so it does not reach the test log.
TEST_F(IntercomTest, TheRingLoopsWhileTheCallIsPendingAndStopsWhenItCloses) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    archivo("sonidos.zso", {{"intercom.zsog", ayudas::wav(4000)}});
    Audio audio(&configuracion);
    ayudas::salidaDe([&] {
        audio.initSonido();
        audio.cargarSonido();
    });
    // Pausing the device stops the mixer from advancing, so the short ring is still on its channel
    // when Mix_Playing is checked.
    SDL_PauseAudio(1);
    intercom.abrirIntercom(1, 1, &audio);
    EXPECT_TRUE(Mix_Playing(Audio::canalIntercom));
    // A call opened while another rings replaces it.
    intercom.abrirIntercom(2, 1, &audio);
    EXPECT_TRUE(Mix_Playing(Audio::canalIntercom));
    intercom.cerrarIntercom(&audio);
    EXPECT_FALSE(Mix_Playing(Audio::canalIntercom));
    EXPECT_FALSE(intercom.getIntercomAbierto());
    // Closing a call that is already closed keeps it closed.
    intercom.cerrarIntercom(&audio);
    EXPECT_FALSE(intercom.getIntercomAbierto());
    // The how-to-play call rings on the same channel as a level call.
    intercom.abrirIntercomComoJugar(&audio);
    EXPECT_TRUE(Mix_Playing(Audio::canalIntercom));
    intercom.cerrarIntercom(&audio);
    audio.unLoadSonido();
}

// The pack is linked, but there is no conversation 3 for level 1, so loading fails.
// dibujarAnimacion returns 1, meaning the conversation is over, both before any load and after the
// failed one.
TEST_F(IntercomTest, AnUnreadableConversationEndsAtOnce) {
    enlazar({"conversaciones.zc", "intercom.zim", "verabd.zttf"});
    intercom.setScreen(pantalla);
    EXPECT_EQ(intercom.dibujarAnimacion(), 1) << "nothing loaded";
    intercom.abrirIntercom(1, 3, nullptr);
    const std::string salida = ayudas::salidaDe([&] { intercom.cargarAnimacion(); });
    // The failed load prints exactly one error line, naming both the archive and the entry.
    EXPECT_EQ(lineasCon(salida, "Error al descomprimir!: data/conversaciones.zc - " + intercom.getEntradaConversacion()),
              1)
        << salida;
    EXPECT_EQ(intercom.dibujarAnimacion(), 1);
}

// Every conversation of the data pack, as the intercom plays it: it loads
// without a line, plays, and a key ends it.
TEST_F(IntercomTest, TheDataPackConversationsPlayAndEndOnAKey) {
    // This covers every level, conversation and variant (3 x 2 x 3 = 18), each random
    // conversation, and the how-to-play call.
    enlazar({"conversaciones.zc", "intercom.zim", "verabd.zttf", "gilgon__.zttf", "kmkdspb_.zttf", "toontime.zttf"});
    intercom.setScreen(pantalla);
    struct Llamada {
        int fase, conversacion, variante;
    };
    std::vector<Llamada> llamadas;
    for (int f = 1; f <= 3; f++)
        for (int c = 1; c <= 2; c++)
            for (int v = 0; v < 3; v++) llamadas.push_back({f, c, v});
    for (int c = 0; c < Intercom::numAleatorias; c++) llamadas.push_back({0, c, 0});
    // A level of -1 is only this test's marker for the how-to-play call.
    llamadas.push_back({-1, 0, 0});  // how to play

    for (const Llamada& l : llamadas) {
        std::string nombre;
        const std::string salida = ayudas::salidaDe([&] {
            if (l.fase < 0) {
                intercom.abrirIntercomComoJugar(nullptr);
                intercom.cargarAnimacionComoJugar();
                nombre = "comojugar.zxml";
            } else {
                // Setting the fields directly chooses each variant instead of relying on a random
                // draw.
                intercom.fase = l.fase;
                intercom.conversacion = l.conversacion;
                intercom.variante = l.variante;
                nombre = intercom.getEntradaConversacion();
                intercom.cargarAnimacion();
            }
        });
        EXPECT_EQ(lineasCon(salida, "Error"), 0) << nombre << "\n" << salida;
        // Emptying the queue first keeps stray events from ending the conversation.
        vaciarEventos();
        int fin = 0;
        // For 40 cycles without a key, dibujarAnimacion must keep returning 0.
        for (int k = 1; k <= 40 && !fin; k++)
            if (intercom.dibujarAnimacion()) fin = k;
        EXPECT_EQ(fin, 0) << nombre << " ended by itself at cycle " << fin;
        if (l.fase == 2 && l.conversacion == 1 && l.variante == 0) capturar("conversacion_fase2_1_0");
        comun::pulsarTecla(SDLK_ESCAPE);
        // Escape is pressed again every 50 cycles for up to 400 cycles, and fin records the first
        // cycle that reports the end.
        for (int k = 1; k <= 400 && !fin; k++) {
            if (intercom.dibujarAnimacion()) fin = k;
            if (k % 50 == 0) comun::pulsarTecla(SDLK_ESCAPE);
        }
        EXPECT_GT(fin, 0) << nombre << " does not end on a key";
    }
}

// The frames of the ring read the conversation: the answer then reads
// nothing more, and the conversation plays at once.
TEST_F(IntercomTest, ACallThatRangLongEnoughIsAnsweredWithoutReadingTheArchives) {
    enlazar({"conversaciones.zc", "intercom.zim", "verabd.zttf", "gilgon__.zttf", "kmkdspb_.zttf", "toontime.zttf"});
    intercom.setScreen(pantalla);
    intercom.abrirIntercom(1, 1, nullptr);
    // Opening the call starts no read by itself. The reading happens in the frames after it.
    EXPECT_EQ(intercom.enPreparacion, nullptr) << "the ring itself reads nothing";
    ayudas::salidaDe([&] {
        // This drives the ring frame by frame, waiting for each read and then advancing it, until
        // the prepared player reports its load as finished.
        while (!(intercom.enPreparacion && intercom.enPreparacion->cargaTerminada())) {
            {
                comun::Vigilante vigilante("IntercomTest: el timbre no lee la conversación");
                intercom.esperarLectura();
            }
            intercom.avanzarCarga();
        }
    });
    ASSERT_NE(intercom.enPreparacion, nullptr);
    SDL_Animation* lista = intercom.enPreparacion;

    // Removing the archives means contestar could not read them. An answer with no error lines
    // therefore shows that it only used the player already prepared.
    for (const char* n : {"conversaciones.zc", "intercom.zim"}) std::remove((std::string("data/") + n).c_str());
    const std::string salida = ayudas::salidaDe([&] { intercom.contestar(); });
    EXPECT_EQ(lineasCon(salida, "Error"), 0) << salida;
    // The answer moves the prepared player into animacion and clears enPreparacion, and the first
    // draw plays cycle 1.
    EXPECT_EQ(intercom.animacion, lista);
    EXPECT_EQ(intercom.enPreparacion, nullptr);
    EXPECT_FALSE(lista->objetos.empty());
    vaciarEventos();
    limpiar();
    EXPECT_EQ(intercom.dibujarAnimacion(), 0);
    EXPECT_EQ(lista->ciclo, 1) << "the first frame plays the first cycle";
}

// The ring reads the conversation of the call as it stands in each frame:
// a variant changed, a call rung over it or one ended unanswered leaves no
// player behind, and an answer before the end of the reading gets the same
// player as a load at once.
TEST_F(IntercomTest, TheRingReadsTheCallAsItStandsAndAnEarlyAnswerEndsTheSameLoad) {
    enlazar({"conversaciones.zc", "intercom.zim", "verabd.zttf", "gilgon__.zttf", "kmkdspb_.zttf", "toontime.zttf"});
    intercom.setScreen(pantalla);
    std::string salida = ayudas::salidaDe([&] {
        intercom.abrirIntercom(1, 1, nullptr);
        // Fixing variant 0 makes the name of the first read predictable.
        intercom.variante = 0;
        intercom.avanzarCarga();
    });
    EXPECT_EQ(intercom.preparada, entrada(1, 1, 0));
    salida += ayudas::salidaDe([&] {
        // Changing the variant in the middle of the read makes the next frame drop the old read.
        // The new entry starts with a player that has no pieces yet.
        intercom.avanzarCarga();
        intercom.variante = 2;
        intercom.avanzarCarga();
    });
    EXPECT_EQ(intercom.preparada, entrada(1, 1, 2)) << "the new variant is read instead";
    ASSERT_NE(intercom.enPreparacion, nullptr);
    EXPECT_EQ(intercom.enPreparacion->getPiezas(), 0);
    // One more frame leaves the new read started but not finished, which is the state an early
    // answer meets.
    salida += ayudas::salidaDe([&] { intercom.avanzarCarga(); });
    ASSERT_NE(intercom.enPreparacion, nullptr);
    EXPECT_FALSE(intercom.enPreparacion->cargaTerminada());
    SDL_Animation* empezada = intercom.enPreparacion;

    // This is a reference player loaded in one go from the same entry with the same font, to
    // compare against the one finished by cargarAnimacion.
    SDL_Animation deUnaVez(pantalla, 640, 480);
    deUnaVez.inVariable("fuente", "data/verabd.zttf");
    std::string salidaDeUnaVez = ayudas::salidaDe([&] {
        deUnaVez.loadBuffer(Intercom::BufferFromRar("data/conversaciones.zc", entrada(1, 1, 2).c_str()),
                            "intercom.zim");
    });
    salida += ayudas::salidaDe([&] { intercom.cargarAnimacion(); });
    // Without a sound device every sound says so, in the same lines.
    EXPECT_EQ(lineasCon(salida, "Error"), 0) << salida;
    // Without a sound device, both loads must report the same number of missing-music lines.
    EXPECT_EQ(lineasCon(salida, "Musica no cargada"), lineasCon(salidaDeUnaVez, "Musica no cargada"));
    EXPECT_EQ(intercom.animacion, empezada);
    EXPECT_TRUE(intercom.animacion->cargaTerminada());
    EXPECT_EQ(intercom.animacion->getPiezas(), deUnaVez.getPiezas());
    EXPECT_EQ(intercom.animacion->objetos.size(), deUnaVez.objetos.size());
    // The answer clears the name of the prepared entry.
    EXPECT_EQ(intercom.preparada, "");

    // A read of conversation 1, 2 is started and then replaced by a new call to 1, 1. The
    // following frame reads the conversation of the newer call.
    ayudas::salidaDe([&] {
        intercom.abrirIntercom(1, 2, nullptr);
        intercom.avanzarCarga();
        intercom.avanzarCarga();
        intercom.abrirIntercom(1, 1, nullptr);
        intercom.avanzarCarga();
    });
    EXPECT_EQ(intercom.preparada, intercom.getEntradaConversacion()) << "the call rung over the first";
    // Closing an unanswered call drops its prepared player and its entry name, and later frames
    // start no read.
    intercom.cerrarIntercom(nullptr);
    EXPECT_EQ(intercom.enPreparacion, nullptr);
    EXPECT_EQ(intercom.preparada, "");
    intercom.avanzarCarga();
    EXPECT_EQ(intercom.enPreparacion, nullptr) << "no call rings";
    EXPECT_EQ(intercom.animacion, empezada) << "the conversation played last stays";
}

// A conversation that shows the frozen frame reads it after the answer has
// saved it: the ring does not read it early.
TEST_F(IntercomTest, AConversationOfTheFrozenFrameShowsTheFrameSavedAtTheAnswer) {
    // The conversation's only object is an image loaded from the user folder through $conf_ruta$.
    const std::string xml =
        "<a><end cycle=\"50\"/><object name=\"f\" type=\"image\"><data file=\"$conf_ruta$/img.bmp\"/>"
        "<motion><cycle begin=\"0\" end=\"50\"/><coord-begin x=\"0\" y=\"0\"/></motion></object></a>";
    // All three variants use the same script, so the random variant does not matter.
    archivo("conversaciones.zc", {{entrada(1, 1, 0), xml}, {entrada(1, 1, 1), xml}, {entrada(1, 1, 2), xml}});
    intercom.configuracion = nullptr;  // the user folder is data/
    intercom.setScreen(pantalla);
    intercom.abrirIntercom(1, 1, nullptr);
    // Five ring frames read nothing for this conversation. The image is only written after them,
    // so a picture read during the ring would be missing.
    for (int frame = 0; frame < 5; frame++) intercom.avanzarCarga();
    EXPECT_EQ(intercom.enPreparacion, nullptr);
    ayudas::escribir("data/img.bmp", ayudas::bmp(20, 20, 0x0000FF));
    std::string salida = ayudas::salidaDe([&] { intercom.contestar(); });
    limpiar();
    vaciarEventos();
    salida += ayudas::salidaDe([&] {
        intercom.dibujarAnimacion();
        intercom.dibujarAnimacion();
    });
    EXPECT_EQ(lineasCon(salida, "No se cargo"), 0) << salida;
    // The blue image at (5, 5) shows that the image file was read after the answer and drawn in
    // the answered conversation.
    EXPECT_EQ(rgb(5, 5), 0x0000FFu);
}

// A window close during a conversation neither ends it nor gets consumed by it.
TEST_F(IntercomTest, AWindowCloseDuringAConversationIsLeftForTheGame) {
    enlazar({"conversaciones.zc", "intercom.zim", "verabd.zttf", "gilgon__.zttf", "kmkdspb_.zttf", "toontime.zttf"});
    intercom.setScreen(pantalla);
    intercom.abrirIntercom(1, 1, nullptr);
    ayudas::salidaDe([&] { intercom.cargarAnimacion(); });
    vaciarEventos();
    EXPECT_EQ(intercom.dibujarAnimacion(), 0);
    comun::cerrarVentana();
    for (int k = 0; k < 5; k++) EXPECT_EQ(intercom.dibujarAnimacion(), 0) << "a close is no quit key";
    comun::pulsarTecla(SDLK_ESCAPE);
    int fin = 0;
    // fin takes the draw's return value directly, so the check expects exactly 1 for "ended".
    for (int k = 1; k <= 100 && !fin; k++) fin = intercom.dibujarAnimacion();
    EXPECT_EQ(fin, 1);
    SDL_Event e;
    // Exactly one event remains, and it is the window close.
    ASSERT_EQ(SDL_PollEvent(&e), 1) << "the close is still pending";
    EXPECT_EQ(e.type, SDL_QUIT);
    EXPECT_EQ(SDL_PollEvent(&e), 0);
}

}  // namespace
