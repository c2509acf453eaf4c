// Mission 2 played from its first car to its boss start with the real data
// pack: the tall ship's call through the mission's labels, seen frame by
// frame, with the map, the ground-stopped flag and the ship's song.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Audio.h"
#include "ElCano.h"
#include "Juego.h"
#include "Jugador.h"
#include "Joystick.h"
#include "Mapa.h"
#include "MisionReal.h"

using namespace misionReal;

namespace {

int chunkDe(const char* entrada) {
    for (int i = 0; i < Audio::numSonidos; i++)
        if (std::strcmp(Audio::entradaSonido(i), entrada) == 0) return i;
    return -1;
}

// What one frame left of the set piece.
struct Foto {
    int ciclo;
    bool barco;
    float y;
    float rampa;  // the ramp's x from the ship's
    int velocidadMapa, parado;
    Mix_Chunk* secundaria;
    int fundidoSecundaria, fundidoMusica;
};

class MisionDosTest : public MisionRealTest {};

TEST_F(MisionDosTest, TheShipSailsInMoorsWithItsRampOutAndSailsOffUnderItsOwnSong) {
    empezarMision(2);
    // Taken at the load, where it is decoded: from the boss start on it is
    // freed once its fade, timed by the mixer's clock, has ended.
    Mix_Chunk* const barco = p->audio->sonidos[chunkDe("barco.zsog")];
    ASSERT_NE(barco, nullptr);
    std::vector<Foto> fotos;
    jugarHasta(5000, [&] {
        p->juego->setVidas(5);
        p->jugador->setFantasma(1);
        const int c = p->juego->getCiclos();
        if (c % 50 == 0) guardarFotograma("m2_" + std::to_string(c));
        if (c == 0) return;
        ElCano* b = p->elCano;
        fotos.push_back({c, b->getActivo() != 0, b->getY(), b->rampa->getX() - b->getX(), p->mapa->velocidad,
                         p->juego->getMapaParado(), Mix_GetChunk(Audio::canalMusicaSecundaria),
                         Mix_FadingChannel(Audio::canalMusicaSecundaria), Mix_FadingChannel(Audio::canalMusica)});
    });
    EXPECT_EQ(p->getFinal(), 4150);
    ASSERT_EQ(fotos.size(), 4149u);  // frames 1 to 4149, the boss start's own not seen

    const int h = p->elCano->getAlto();
    const float reposo = float(440 - h);
    int salida = 0;
    for (size_t i = 0; i < fotos.size(); i++) {
        const Foto& f = fotos[i];
        SCOPED_TRACE(f.ciclo);
        // The map: 2, 1, 0, 1 and 2 px a cycle, stopped while the ship is
        // moored.
        const int velocidad = f.ciclo < 2260 ? 2 : f.ciclo < 2270 ? 1 : f.ciclo < 3100 ? 0 : f.ciclo < 3110 ? 1 : 2;
        EXPECT_EQ(f.velocidadMapa, velocidad);
        EXPECT_EQ(f.parado, f.ciclo >= 2270 && f.ciclo < 3110);

        // The ship: waiting, in at 3 px a cycle, 2 from 2261, moored with its
        // top at 440 - h from 2270 to 3100, off at 2 and then 3, and gone
        // once past the bottom.
        if (f.ciclo < 2120) {
            EXPECT_FALSE(f.barco);
            continue;
        }
        if (f.ciclo == 2120) {
            EXPECT_TRUE(f.barco);
            EXPECT_EQ(f.y, float(-h));
            EXPECT_EQ(f.secundaria, barco);
            EXPECT_EQ(f.fundidoSecundaria, MIX_FADING_IN);
            continue;
        }
        // Nothing brings the level music back before the boss.
        EXPECT_NE(f.fundidoMusica, MIX_FADING_IN);
        if (f.ciclo == 3070) {
            EXPECT_EQ(f.fundidoSecundaria, MIX_FADING_OUT);
        }
        const Foto& a = fotos[i - 1];
        if (!f.barco) {
            if (a.barco) salida = f.ciclo;
            continue;
        }
        const int paso = f.ciclo <= 2260 ? 3 : f.ciclo <= 2270 ? 2 : f.ciclo <= 3100 ? 0 : f.ciclo <= 3110 ? 2 : 3;
        EXPECT_EQ(f.y - a.y, float(paso));
        if (f.ciclo >= 2270 && f.ciclo <= 3100) {
            EXPECT_EQ(f.y, reposo);
        }
        // The ramp slides 72 px out in 36 frames from the frame after it is
        // opened, and back from the frame after it is closed.
        const float rampa = f.ciclo <= 2270   ? 56.0f
                            : f.ciclo <= 3070 ? float(std::min(128, 56 + 2 * (f.ciclo - 2270)))
                                              : float(std::max(56, 128 - 2 * (f.ciclo - 3070)));
        EXPECT_EQ(f.rampa, rampa);
    }
    // Past the bottom after 3110 + (480 - (440 - h)) / 3 frames or so.
    EXPECT_GT(salida, 3110);
    EXPECT_LT(salida, 3110 + (40 + h) / 3 + 3);
}

}  // namespace
