// The radio archive of the data pack with every picture cut inside its
// background chunk (where libpng would read for good), its sounds whole:
// the game loads it, a call that rings and ends and a call answered go
// on, and the game plays on after each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "CortesPng.h"
#include "Intercom.h"
#include "Juego.h"
#include "Partida.h"
#include "comun/Vigilante.h"

using namespace partida;
using namespace EstadoPantalla;

namespace {

class IntercomCortadoTest : public PartidaTest {
protected:
    void SetUp() override {
        PartidaTest::SetUp();
        const std::string conversaciones = DATA_DIR "/conversaciones.zc";
        ASSERT_TRUE(ayudas::existe(conversaciones)) << conversaciones << ": build the datapack target";
        ASSERT_EQ(symlink(conversaciones.c_str(), (trabajo() + "/data/conversaciones.zc").c_str()), 0);
        ayudas::EntradasRar entradas = cortesPng::entradasDe(DATA_DIR "/intercom.zim");
        ASSERT_FALSE(entradas.empty()) << DATA_DIR "/intercom.zim: build the datapack target";
        const size_t cortes[] = {41, 43, 45};
        size_t n = 0;
        for (auto& e : entradas) {
            if (e.first.find(".zimp") == std::string::npos) continue;
            ASSERT_TRUE(cortesPng::comoLasDelPack(e.second)) << e.first;
            e.second.resize(cortes[n++ % 3]);
        }
        ASSERT_GT(n, 0u);
        ASSERT_TRUE(ayudas::archivoRar(trabajo() + "/data/intercom.zim", entradas));
    }

    // Passes, each after the call's thread has decoded what it reads.
    void pasadasLeyendo(int n) {
        for (int k = 0; k < n; k++) {
            {
                comun::Vigilante vigilante("IntercomCortadoTest: la lectura de la llamada no termina");
                p->intercom->esperarLectura();
            }
            pasadaVigilada();
        }
    }
    // A pass that would read a cut picture for good ends the program.
    void pasadaVigilada() {
        comun::Vigilante vigilante("IntercomCortadoTest: una pasada no termina");
        pasada();
    }
};

TEST_F(IntercomCortadoTest, ACallThatRingsAndEndsAndOneAnsweredGoOn) {
    {
        // The common load reads the ring's pictures.
        comun::Vigilante vigilante("IntercomCortadoTest: la carga de la misión no termina");
        empezarMision(1);
    }

    // Rings while its conversation is read aside, then the call ends.
    p->intercom->abrirIntercom(1, 1, p->audio);
    salidaDe([&] {
        pasadasLeyendo(20);
        EXPECT_EQ(p->estado, enJuego);
        {
            comun::Vigilante vigilante("IntercomCortadoTest: el cierre de la llamada no detiene su lectura");
            p->intercom->cerrarIntercom(p->audio);
        }
        pasadasLeyendo(5);
    });
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_FALSE(p->intercom->getIntercomAbierto());

    // Answered: the conversation plays without its pictures until a key ends it.
    p->intercom->abrirIntercom(1, 1, p->audio);
    pulsarTecla(SDLK_SPACE);
    const std::string lineas = salidaDe([&] {
        pasadasLeyendo(1);
        ASSERT_EQ(p->estado, enIntercom);
        for (int k = 0; k < 1000 && p->estado == enIntercom && p->intercom->leyendoConversacion(); k++)
            pasadasLeyendo(1);
        ASSERT_FALSE(p->intercom->leyendoConversacion());
        pasadasLeyendo(5);
        EXPECT_EQ(p->estado, enIntercom) << "the conversation plays";
        pulsarTecla(SDLK_ESCAPE);
        for (int k = 0; k < 100 && p->estado == enIntercom; k++) pasadaVigilada();
    });
    EXPECT_NE(lineas.find("No se cargo la imagen: "), std::string::npos) << lineas;
    EXPECT_EQ(p->estado, enJuego);
    EXPECT_FALSE(p->intercom->getIntercomAbierto());
    EXPECT_FALSE(p->getSalir());
    const int ciclos = p->juego->getCiclos();
    pasada();
    EXPECT_EQ(p->juego->getCiclos(), ciclos + 1) << "the game plays on";
}

}  // namespace
