// A script read by steps with its pictures and sounds decoded on a thread
// of their own: the player it ends with, the lines it prints and the
// frames it draws are those of a load at once, whatever was missing,
// damaged or named twice, with the mixer open or closed.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "Escena.h"
#include "comun/TestigoLectura.h"
#include "comun/Vigilante.h"

using namespace escena;

namespace {

const std::string movimientoAparte =
    "<motion><cycle begin=\"-1\" end=\"50\"/><coord-begin x=\"10\" y=\"10\"/></motion>";

std::string imagenAparte(const char* nombre, const char* archivo, const char* alpha = "") {
    return std::string("<object name=\"") + nombre + "\" type=\"image\"><data file=\"" + archivo + "\" " + alpha +
           "/>" + movimientoAparte + "</object>";
}
std::string sonidoAparte(const char* nombre, const char* archivo) {
    return std::string("<object name=\"") + nombre + "\" type=\"sound\"><data file=\"" + archivo +
           "\" volumen=\"100\"/><sounds><sound cycle-in=\"0\" cycle-out=\"40\"/></sounds></object>";
}

// Every kind of piece: pictures with and without alpha, one named three
// times, missing and damaged ones with and without alpha, a picture of the
// disk, an animation, a text, a layer, and sounds: a good one twice, a
// missing and a damaged one.
std::string guionAparte() {
    return "<a><end cycle=\"50\"/>" + imagenAparte("p", "p.zimp") +
           imagenAparte("q", "q.zimp", "image-with-alpha=\"true\"") +
           imagenAparte("p2", "p.zimp", "image-with-alpha=\"true\"") + imagenAparte("falta", "falta.zimp") +
           imagenAparte("faltaAlfa", "falta.zimp", "image-with-alpha=\"true\"") + imagenAparte("roto", "roto.zimp") +
           imagenAparte("rotoAlfa", "roto.zimp", "image-with-alpha=\"true\"") + imagenAparte("disco", "disco.bmp") +
           "<object name=\"anim\" type=\"animation\"><data cycles-between-frames=\"1\" rotation-circle=\"true\"/>"
           "<frames><frame file=\"q.zimp\"/><frame file=\"p.zimp\"/><frame file=\"falta.zimp\"/></frames>" +
           movimientoAparte + "</object>" +
           "<object name=\"dicho\" type=\"text\"><data text=\"Hola|adiós\" font-ttf=\"" + fuenteVera +
           "\" font-size=\"20\" fgR=\"255\" fgG=\"255\" fgB=\"255\"/>" + movimientoAparte + "</object>" +
           sonidoAparte("s1", "s.zsog") + sonidoAparte("s2", "s.zsog") + sonidoAparte("s3", "falta.zsog") +
           sonidoAparte("s4", "roto.zsog") +
           "<object name=\"fundido\" type=\"foreground\"><foreground red=\"0\" green=\"0\" blue=\"0\"/>"
           "<motion><cycle begin=\"40\" end=\"50\"/><fade-in cycles=\"10\"/></motion></object></a>";
}

class CargaAparteTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        archivo("t.zin", {{"p.zimp", bmpSolido(20, 20, 255, 0, 0)},
                          {"q.zimp", png(8, 6, std::vector<Uint32>(48, 0x800000FFu))},
                          {"roto.zimp", std::string(300, '\x5a')},
                          {"s.zsog", wav(4410)},
                          {"roto.zsog", "RIFFroto"}});
        escribir("disco.bmp", bmpSolido(12, 12, 0, 255, 0));
    }
    void TearDown() override {
        if (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
        EscenaTest::TearDown();
    }

    std::unique_ptr<SDL_Animation> empezar(const std::string& xml) {
        auto a = std::make_unique<SDL_Animation>(pantalla, 640, 480);
        a->inVariable("fuente", fuenteVera);
        a->empezarCargaAparte(xml, "t.zin");
        return a;
    }

    // The player of `a`, read to its end, is the one of a load at once:
    // the same lines, pieces, objects, frames, sounds and drawing, and the
    // same next random number (`azar`) after a load begun at seed 1998.
    void comoDeUnaVez(SDL_Animation& a, const std::string& lineas, int azar) {
        std::unique_ptr<SDL_Animation> deUnaVez;
        std::srand(1998);
        const std::string lineasDeUnaVez = salidaDe([&] { deUnaVez = cargar(guionAparte()); });
        EXPECT_EQ(azar, std::rand());
        ASSERT_TRUE(a.cargaTerminada());
        EXPECT_EQ(lineas, lineasDeUnaVez);
        EXPECT_EQ(a.getPiezas(), deUnaVez->getPiezas());
        ASSERT_EQ(a.objetos.size(), deUnaVez->objetos.size());
        for (size_t i = 0; i < a.objetos.size(); i++) {
            SCOPED_TRACE(a.objetos[i]->getNombre());
            ASSERT_EQ(a.objetos[i]->getFramesCargados(), deUnaVez->objetos[i]->getFramesCargados());
            for (int f = 0; f < a.objetos[i]->getFramesCargados(); f++) {
                SDL_Surface *x = a.objetos[i]->getSuperficie(f), *y = deUnaVez->objetos[i]->getSuperficie(f);
                ASSERT_EQ(x == nullptr, y == nullptr) << f;
                if (!x) continue;
                EXPECT_EQ(x->format->BitsPerPixel, y->format->BitsPerPixel) << f;
                EXPECT_EQ(x->format->Amask, y->format->Amask) << f;
                EXPECT_EQ(x->w, y->w) << f;
            }
        }
        ASSERT_EQ(a.sonidos.size(), deUnaVez->sonidos.size());
        for (size_t i = 0; i < a.sonidos.size(); i++) {
            Mix_Chunk *x = a.sonidos[i]->getChunk(), *y = deUnaVez->sonidos[i]->getChunk();
            ASSERT_EQ(x == nullptr, y == nullptr) << i;
            if (x) {
                EXPECT_EQ(x->alen, y->alen) << i;
                EXPECT_EQ(x->volume, y->volume) << i;
            }
        }
        for (int ciclos : {1, 2, 45}) EXPECT_TRUE(fotograma(a, ciclos) == fotograma(*deUnaVez, ciclos)) << ciclos;
    }
};

// Read in steps that wait for the thread, or in the steps of a frame of
// play, which take only what the thread has ready, with the mixer closed
// (every sound fails, in the same lines) and open.
TEST_F(CargaAparteTest, TheEndIsTheLoadAtOnce) {
    for (bool mezclador : {false, true}) {
        SCOPED_TRACE(mezclador);
        if (mezclador) {
            ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096), 0) << Mix_GetError();
        }
        for (bool sinEsperar : {false, true}) {
            SCOPED_TRACE(sinEsperar);
            std::srand(1998);
            auto a = empezar(guionAparte());
            EXPECT_EQ(a->getPiezas(), 0) << "nothing is read before the first step";
            const std::string lineas = salidaDe([&] {
                while (!a->cargaTerminada()) {
                    if (!sinEsperar) {
                        // One watchdog for each piece: the wait for the thread to have it.
                        comun::Vigilante vigilante("CargaAparteTest: la siguiente pieza no llega");
                        const long long antes = a->getPiezas();
                        while (!a->cargaTerminada() && a->getPiezas() == antes)
                            a->continuarCargaHasta(SDL_GetTicks() + 5);
                        continue;
                    }
                    {
                        comun::Vigilante vigilante("CargaAparteTest: la lectura aparte no termina");
                        a->esperarLectura();
                    }
                    const long long antes = a->getPiezas();
                    a->continuarCargaSinEsperar(2);
                    const long long hechas = a->getPiezas() - antes;
                    // The step that ends the script may have no piece left.
                    if (!a->cargaTerminada()) {
                        EXPECT_GE(hechas, 1) << "the thread had the next piece ready";
                    }
                    EXPECT_LE(hechas, 2);
                }
            });
            comoDeUnaVez(*a, lineas, std::rand());
        }
    }
}

// A step bound by a time already past reads one piece, when it is ready.
TEST_F(CargaAparteTest, AStepPastItsTimeStillReadsAReadyPiece) {
    auto a = empezar(guionAparte());
    {
        comun::Vigilante vigilante("CargaAparteTest: la lectura aparte no termina");
        a->esperarLectura();
    }
    salidaDe([&] { a->continuarCargaHasta(SDL_GetTicks() - 1); });
    EXPECT_EQ(a->getPiezas(), 1);
}

// The first cycle reads what is left, waiting for the thread.
TEST_F(CargaAparteTest, TheFirstCycleFinishesTheLoad) {
    auto a = empezar(guionAparte());
    std::string lineas = salidaDe([&] { a->continuarCargaHasta(SDL_GetTicks()); });
    lineas += salidaDe([&] {
        comun::Vigilante vigilante("CargaAparteTest: el primer ciclo no termina la lectura");
        a->DrawAnimation();
    });
    EXPECT_TRUE(a->cargaTerminada());
    std::unique_ptr<SDL_Animation> deUnaVez;
    const std::string lineasDeUnaVez = salidaDe([&] { deUnaVez = cargar(guionAparte()); });
    EXPECT_EQ(lineas, lineasDeUnaVez);
    EXPECT_EQ(a->getPiezas(), deUnaVez->getPiezas());
}

// A player dropped halfway stops its thread and frees all it holds (the
// sanitizer build checks the leaks), the mixer open or closed.
TEST_F(CargaAparteTest, APlayerDroppedHalfwayStopsItsThread) {
    for (bool mezclador : {false, true}) {
        if (mezclador) {
            ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096), 0) << Mix_GetError();
        }
        for (int pasos : {0, 1, 5}) {
            auto a = empezar(guionAparte());
            salidaDe([&] {
                for (int k = 0; k < pasos; k++) a->continuarCargaHasta(SDL_GetTicks());
            });
        }
    }
}

// The rules of the reading thread, seen through its seam: a thread held in
// the middle of an entry shows whether a step waits for it.
class HiloLecturaTest : public CargaAparteTest {
protected:
    comun::TestigoLectura testigo;
};

// Pictures in the order of their first naming, sounds each time named.
TEST_F(HiloLecturaTest, TheThreadReadsTheEntriesInTheOrderTheScriptNamesThem) {
    auto a = empezar(guionAparte());
    {
        comun::Vigilante vigilante("HiloLecturaTest: la lectura aparte no termina");
        a->esperarLectura();
    }
    const std::vector<comun::TestigoLectura::Paso> pasos = testigo.pasos();
    ASSERT_FALSE(pasos.empty());
    const std::vector<std::string> orden = {"p.zimp", "q.zimp", "falta.zimp", "roto.zimp",
                                            "s.zsog", "s.zsog", "falta.zsog", "roto.zsog"};
    EXPECT_EQ(testigo.entradas(pasos[0].lectura), orden);
    salidaDe([&] { a->DrawAnimation(); });
    EXPECT_TRUE(testigo.terminada(pasos[0].lectura)) << "a finished load waits for its thread";
}

// The thread held in its second entry: the steps of a frame of play and a
// step whose time is past return at once with what is ready, the first
// picture; let go, the reading goes on.
TEST_F(HiloLecturaTest, StepsBoundByTheFrameOrByTheirTimeNeverWaitForAHeldThread) {
    testigo.retenerEn("q.zimp");
    auto a = empezar(guionAparte());
    const unsigned long lectura = testigo.esperarRetenida();
    {
        comun::Vigilante vigilante("HiloLecturaTest: un paso espera al hilo retenido");
        salidaDe([&] {
            EXPECT_FALSE(a->continuarCargaSinEsperar(2));
            EXPECT_FALSE(a->continuarCargaHasta(SDL_GetTicks()));
        });
    }
    EXPECT_EQ(a->getPiezas(), 1) << "the first picture, decoded before the hold";
    EXPECT_EQ(testigo.entradas(lectura), std::vector<std::string>({"p.zimp", "q.zimp"}));
    testigo.soltarTodas();
    comun::Vigilante vigilante("HiloLecturaTest: la lectura soltada no termina");
    salidaDe([&] {
        while (!a->continuarCargaHasta(SDL_GetTicks() + 1000)) {
        }
    });
    EXPECT_TRUE(a->cargaTerminada());
}

// A player dropped while its thread is in the middle of an entry: the
// thread stops after that entry, and is waited for.
TEST_F(HiloLecturaTest, APlayerDroppedMidEntryStopsItsThreadAfterTheEntryInHand) {
    for (const char* entrada : {"p.zimp", "q.zimp", "s.zsog"}) {
        SCOPED_TRACE(entrada);
        testigo.olvidar();
        testigo.retenerEn(entrada);
        auto a = empezar(guionAparte());
        const unsigned long lectura = testigo.esperarRetenida();
        {
            comun::Vigilante vigilante("HiloLecturaTest: el hilo retenido no se detiene");
            salidaDe([&] { a.reset(); });
        }
        EXPECT_TRUE(testigo.terminada(lectura));
        const std::vector<std::string> leidas = testigo.entradas(lectura);
        ASSERT_FALSE(leidas.empty());
        EXPECT_EQ(leidas.back(), entrada) << "nothing is read after the entry in hand";
    }
}

// Pictures of 3 MiB each: the thread decodes two, then waits at the bound
// until a step takes one.
TEST_F(HiloLecturaTest, TheThreadWaitsAtTheBoundUntilAStepTakesAPicture) {
    std::vector<std::pair<std::string, std::string>> grandes;
    std::string guion = "<a><end cycle=\"50\"/>";
    for (int i = 0; i < 4; i++) {
        const std::string nombre = "g" + std::to_string(i) + ".zimp";
        grandes.push_back({nombre, bmpSolido(1024, 1024, Uint8(40 * i), 90, 200)});
        guion += imagenAparte(("g" + std::to_string(i)).c_str(), nombre.c_str());
    }
    guion += "</a>";
    archivo("grandes.zin", grandes);
    auto a = std::make_unique<SDL_Animation>(pantalla, 640, 480);
    a->empezarCargaAparte(guion, "grandes.zin");

    unsigned long lectura = 0;
    testigo.esperar("HiloLecturaTest: el hilo ni se detiene ni termina", [&](const auto& pasos) {
        for (const auto& p : pasos)
            if (p.paso != LecturaAparte::Paso::enEntrada) lectura = p.lectura;
        return lectura != 0;
    });
    std::vector<comun::TestigoLectura::Paso> pasos = testigo.pasos();
    ASSERT_EQ(pasos.size(), 3u);
    EXPECT_EQ(pasos[2].paso, LecturaAparte::Paso::enLimite) << "it stops before the third picture";
    EXPECT_EQ(pasos[2].entrada, "g2.zimp");
    EXPECT_GE(pasos[2].pendiente, LecturaAparte::maxPendiente);
    EXPECT_EQ(testigo.entradas(lectura), std::vector<std::string>({"g0.zimp", "g1.zimp"}));

    // The first step takes a picture: the thread goes on.
    {
        comun::Vigilante vigilante("HiloLecturaTest: el primer paso no llega");
        salidaDe([&] { a->continuarCarga(1); });
    }
    testigo.esperar("HiloLecturaTest: el hilo no sigue tras el paso", [](const auto& pasos) {
        return std::count_if(pasos.begin(), pasos.end(), [](const auto& p) {
                   return p.paso == LecturaAparte::Paso::enEntrada;
               }) >= 3;
    });
    comun::Vigilante vigilante("HiloLecturaTest: la lectura no termina");
    salidaDe([&] { a->DrawAnimation(); });
    EXPECT_TRUE(a->cargaTerminada());
    EXPECT_EQ(a->getPiezas(), 4);
}

}  // namespace
