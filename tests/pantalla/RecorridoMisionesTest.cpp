// The whole game played through its main loop with the real data pack, one
// pass at a time: the how-to-play chosen in the menu and back to it, then
// "Jugar" and missions 1 to 3, each from its intro through its script, its
// boss part and its diary to the next, and after the last the menu; then
// mission 1 once more, to see that nothing was kept from the round before.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Audio.h"
#include "comun/Memoria.h"
#include "ConductorPartida.h"
#include "GuionComoJugar.h"
#include "GuionNivel1.h"
#include "GuionNivel2.h"
#include "GuionNivel3.h"
#include "Elemento.h"
#include "Juego.h"
#include "MapaAgua.h"
#include "MisionReal.h"
#include "PartidaCompleta.h"

using namespace misionReal;
using conductor::ConductorPartida;
using conductor::Mision;

namespace {

const Guion* const guiones[] = {&guionComoJugar, &guionNivel1, &guionNivel2, &guionNivel3};

// Every label of a script, once each, in order.
std::vector<int> etiquetasDe(const Guion& g) {
    std::vector<int> v;
    for (int i = 0; i < g.numFilas; i++)
        if (v.empty() || v.back() != g.filas[i].ciclo) v.push_back(g.filas[i].ciclo);
    return v;
}

int filasDeAccion(const Guion& g, int accion) {
    int n = 0;
    for (int i = 0; i < g.numFilas; i++) n += g.filas[i].accion == accion;
    return n;
}

// The boss part's steps in order, each with the cycle it began at; 0 where
// the cycle is not fixed (the fight begins when the versus ends).
std::vector<std::pair<std::string, int>> lineaEsperada(int F, int S) {
    return {{"cargarVS", F + 39},     {"versus", F + 40},       {"dibujarFinal", 0},
            {"saliendo", S + 60},     {"dibujarFinal", S + 61}, {"cerrarCompuertas", S + 100},
            {"dibujarFinal", S + 101}, {"cargarDiario", S + 130}, {"diario", S + 130}};
}

using comun::MiB;

class RecorridoMisionesTest : public conductor::PartidaMedidaTest {};

TEST_F(RecorridoMisionesTest, EveryMissionPlaysFromTheMenuThroughItsBossAndDiaryToTheNext) {
    ASSERT_NO_FATAL_FAILURE(empezarPartida(1998));
    Mix_Chunk* musicaMenu = Mix_GetChunk(Audio::canalMusica);
    ASSERT_NE(musicaMenu, nullptr);
    ConductorPartida& c = *this->c;
    JugadorAutomatico jugador(*p);
    c.jugar = [&] {
        if (p->getFinal() > 0)
            c.apuntarAlJefe();
        else
            jugador();
    };

    // The how-to-play, from the menu back to it.
    c.elegirEnMenu(5);
    ASSERT_EQ(p->estado, EstadoPantalla::enComoJugar);
    ASSERT_TRUE(c.pasarHasta([&] { return p->estado == EstadoPantalla::enOpciones; }, 3000));

    // "Jugar": the three missions, to the menu again.
    c.elegirEnMenu(0);
    ASSERT_EQ(p->estado, EstadoPantalla::enJuego);
    const bool alMenu = c.pasarHasta([&] { return p->estado == EstadoPantalla::enOpciones; }, 40000);
    const long pasadasDeJuego = c.pasadasDeJuego();
    EXPECT_EQ(Mix_GetChunk(Audio::canalMusica), musicaMenu) << "with the menu's tune";

    // Mission 1 again, loaded over mission 3.
    c.elegirEnMenu(0);
    ASSERT_EQ(p->estado, EstadoPantalla::enJuego);

    EXPECT_EQ(c.salida(), "") << "no picture, sound or script failed to load";
    const std::vector<Mision>& m = c.misiones();
    ASSERT_EQ(m.size(), 5u);
    for (int i = 0; i < 5; i++) EXPECT_EQ(m[i].nivel, i < 4 ? i : 1) << i;
    ASSERT_TRUE(alMenu) << "the last diary leads back to the menu";

    for (int n = 0; n <= 3; n++) {
        SCOPED_TRACE("mission " + std::to_string(n));
        const Guion& g = *guiones[n];
        EXPECT_EQ(m[n].etiquetas, etiquetasDe(g)) << "each label of its script ran once, in order";
        if (filasDeAccion(g, AccionGuion::abrirConversacion) + filasDeAccion(g, AccionGuion::conversacionComoJugar)) {
            EXPECT_GE(m[n].conversaciones, 1) << "a call was answered and played";
        }
        std::printf("misión %d: %zu etiquetas, %d pasadas, %d conversaciones\n", n, m[n].etiquetas.size(), m[n].pasadas,
                    m[n].conversaciones);
        if (n == 0) {
            EXPECT_TRUE(m[n].jefe.empty());
            continue;
        }
        EXPECT_EQ(m[n].final, m[n].etiquetas.back()) << "the boss part starts at the script's last label";
        ASSERT_GT(m[n].salirFase, m[n].final) << "the boss was beaten";
        EXPECT_GT(m[n].golpesDados, 0);
        std::vector<std::pair<std::string, int>> linea = m[n].jefe;
        for (auto& [paso, ciclo] : linea)
            if (paso == "dibujarFinal" && ciclo < m[n].salirFase) ciclo = 0;
        EXPECT_EQ(linea, lineaEsperada(m[n].final, m[n].salirFase));
        std::printf("misión %d: jefe de %d a %d, %d golpes dados\n", n, m[n].final, m[n].salirFase, m[n].golpesDados);
    }

    for (const Mision& x : m)
        std::printf("misión %d al empezar: %ld superficies, %.1f MiB residentes (%.1f como mucho), %.1f MiB en uso\n",
                    x.nivel, x.superficies, x.residente / MiB, x.residenteMaximo / MiB, x.enUso / MiB);
    std::printf("%ld pasadas de juego\n", pasadasDeJuego);

    // Mission 1 loaded over mission 3 holds the pictures it held over the
    // how-to-play: nothing of the missions between was kept. The water map
    // keeps its tiles from the octopus' fight on.
    int agua = 0;
    for (Elemento* t : p->mapaAgua->tiles) agua += t->listaFrames[0].surface != nullptr;
    EXPECT_EQ(agua, MapaAgua::numTiles);
    // The versus halves, which start with the logo's own pictures, hold two
    // of their own once a boss part has run.
    EXPECT_EQ(m[4].superficies, m[1].superficies + 2);
    // A picture with alpha drawn since is held run-length encoded, in less
    // memory: only more memory in use would tell of something kept.
    EXPECT_LT(m[4].enUso - m[1].enUso, long(2 * MiB));
    // The sanitizer's quarantine keeps freed blocks resident: only without it
    // does the resident size tell.
    if (!conductor::conSanitizador) {
        long pico = 0;
        for (int i = 0; i < 4; i++) pico = std::max(pico, m[i].residenteMaximo);
        EXPECT_LT(m[4].residente, pico + long(4 * MiB)) << "no more than the biggest mission took";
    }
}

}  // namespace
