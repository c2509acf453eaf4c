// The game state: setters against the HUD refresh flag, wraps, titles and
// the random conversation cycle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "Juego.h"

namespace {

// A fresh game starts with three lives and the first power selected. It starts with no level, no
// points and no active power.
TEST(Juego, StartValues) {
    Juego j;
    EXPECT_EQ(j.getVidas(), 3);
    EXPECT_EQ(j.getNivel(), Nivel::sinNivel);
    EXPECT_EQ(j.getPuntos(), 0);
    EXPECT_EQ(j.getCiclos(), 0);
    EXPECT_EQ(j.getPoderActivo(), 0);
    EXPECT_EQ(j.getPoderes(), 2);
    EXPECT_EQ(j.getBarraPoder(), 0);
    EXPECT_EQ(j.getPoderSel(), TipoPoder::escudo);
    EXPECT_EQ(j.getTipoDisparo(), 0);
    EXPECT_EQ(j.getTiempoPoder(), 0);
    EXPECT_EQ(j.getEnFinal(), 0);
    EXPECT_EQ(j.getContinue(), 1);
    EXPECT_EQ(j.getZonaSobrepasada(), ZonaSobrepasada::zonaNinguna);
    EXPECT_EQ(j.getConversacionParaAbrirEnFase(), 1);
    EXPECT_EQ(j.getMapaParado(), 0);
}

// Each case runs on a fresh game with the flag set to 1. Only changes to values the HUD shows
// should clear it. A setter that leaves the value unchanged does not clear it, as in addBarraPoder
// at its cap of 4. removeVidas does not clear it either. addPoderSel from 4 wraps to 1 and does
// clear it.
TEST(Juego, OnlyTheSettersOfWhatTheHudShowsClearTheClipFlag) {
    struct Caso {
        const char* nombre;
        std::function<void(Juego&)> hacer;
        bool limpia;
    } casos[] = {
        {"setVidas", [](Juego& j) { j.setVidas(5); }, true},
        {"addVidas", [](Juego& j) { j.addVidas(); }, true},
        {"removeVidas", [](Juego& j) { j.removeVidas(); }, false},
        {"setPuntos", [](Juego& j) { j.setPuntos(10); }, true},
        {"addPuntos", [](Juego& j) { j.addPuntos(10); }, true},
        {"setPoderes", [](Juego& j) { j.setPoderes(1); }, true},
        {"addPoderes", [](Juego& j) { j.addPoderes(); }, true},
        {"removePoderes", [](Juego& j) { j.removePoderes(); }, true},
        {"setBarraPoder", [](Juego& j) { j.setBarraPoder(2); }, true},
        {"addBarraPoder at 3", [](Juego& j) { j.setBarraPoder(3), j.setHacerClip(1), j.addBarraPoder(); }, true},
        {"addBarraPoder at 4", [](Juego& j) { j.setBarraPoder(4), j.setHacerClip(1), j.addBarraPoder(); }, false},
        {"setPoderSel", [](Juego& j) { j.setPoderSel(3); }, true},
        {"addPoderSel from 4", [](Juego& j) { j.setPoderSel(4), j.setHacerClip(1), j.addPoderSel(); }, true},
        {"removePoderSel from 1", [](Juego& j) { j.removePoderSel(); }, true},
        {"setNivel", [](Juego& j) { j.setNivel(2); }, false},
        {"setCiclos", [](Juego& j) { j.setCiclos(99); }, false},
        {"addCiclos", [](Juego& j) { j.addCiclos(); }, false},
        {"setPoderActivo", [](Juego& j) { j.setPoderActivo(1); }, false},
        {"setTipoDisparo", [](Juego& j) { j.setTipoDisparo(1); }, false},
        {"addTipoDisparo", [](Juego& j) { j.addTipoDisparo(); }, false},
        {"setTiempoPoder", [](Juego& j) { j.setTiempoPoder(7); }, false},
        {"addTiempoPoder", [](Juego& j) { j.addTiempoPoder(); }, false},
        {"setEnFinal", [](Juego& j) { j.setEnFinal(true); }, false},
        {"establecerContinue", [](Juego& j) { j.establecerContinue(); }, false},
        {"removeContinue", [](Juego& j) { j.removeContinue(); }, false},
        {"setZonaSobrepasada", [](Juego& j) { j.setZonaSobrepasada(2); }, false},
        {"setMapaParado", [](Juego& j) { j.setMapaParado(true); }, false},
        {"setCicloConversarionAleatoria", [](Juego& j) { j.setCicloConversarionAleatoria(); }, false},
        {"setConversacionParaAbrirEnFase", [](Juego& j) { j.setConversacionParaAbrirEnFase(); }, false},
        {"iniciar", [](Juego& j) { j.iniciar(); }, false},
    };
    for (const Caso& c : casos) {
        Juego j;
        j.setHacerClip(1);
        c.hacer(j);
        EXPECT_EQ(j.getHacerClip(), c.limpia ? 0 : 1) << c.nombre;
    }
    Juego j;
    // Any non-zero value is stored as 1.
    j.setHacerClip(5);
    EXPECT_EQ(j.getHacerClip(), 1);
    j.setHacerClip(0);
    EXPECT_EQ(j.getHacerClip(), 0);
}

TEST(Juego, PowerSelectionWrapsAndCountersStop) {
    Juego j;
    // The first add from the start value gives 2, and selections cycle through 1 to 4 in both
    // directions.
    const int siguientes[] = {2, 3, 4, 1, 2};
    for (int esperado : siguientes) {
        j.addPoderSel();
        EXPECT_EQ(j.getPoderSel(), esperado);
    }
    j.setPoderSel(1);
    const int anteriores[] = {4, 3, 2, 1, 4};
    for (int esperado : anteriores) {
        j.removePoderSel();
        EXPECT_EQ(j.getPoderSel(), esperado);
    }
    // After six adds the bar stays at 4, and after four adds the shot type stays at 2.
    for (int i = 0; i < 6; i++) j.addBarraPoder();
    EXPECT_EQ(j.getBarraPoder(), 4);
    for (int i = 0; i < 4; i++) j.addTipoDisparo();
    EXPECT_EQ(j.getTipoDisparo(), 2);
    j.setVidas(0);
    j.removeVidas();
    EXPECT_EQ(j.getVidas(), -1);  // no lower bound: the game is over
}

// Levels 0 to 3 have their own titles. Level 4 has only a mission number, and any other level,
// negative included, gets the generic texts.
TEST(Juego, LevelTitles) {
    struct Caso {
        int nivel;
        const char *nombre, *corto, *numero;
    } casos[] = {
        {0, "Aprendiendo a ser superh\xC3\xA9roe", "Aprendizaje", "\"Como jugar\""},
        {1, "Rumbo a la Caleta", "Rumbo a la Caleta", "\"Misi\xC3\xB3n 1\""},
        {2, "Astilleros no se cierra", "No se cierra", "\"Misi\xC3\xB3n 2\""},
        {3, "P\xC3\xA1nico en la avenida", "P\xC3\xA1nico en avenida", "\"Misi\xC3\xB3n 3\""},
        {4, "Nombre", "Nombre", "\"Misi\xC3\xB3n 4\""},
        {5, "Nombre", "Nombre", "Mision"},
        {-1, "Nombre", "Nombre", "Mision"},
    };
    for (const Caso& c : casos) {
        Juego j;
        j.setNivel(c.nivel);
        EXPECT_STREQ(j.getTituloNombreFase(), c.nombre) << c.nivel;
        EXPECT_STREQ(j.getTituloNombreCortoFase(), c.corto) << c.nivel;
        EXPECT_STREQ(j.getTituloNumeroFase(), c.numero) << c.nivel;
    }
}

TEST(Juego, RandomConversationCycle) {
    const std::set<int> desdeElPrincipio = {1000, 1300, 1700, 3000, 3400};
    for (int zona : {0, 1, 2}) {
        std::set<int> vistos;
        // The generator is reseeded for each zone, so all three zones see the same 500 draws. Only
        // zone 0 may yield 1000. Zones 1 and 2 draw from the other four cycles, and each set must
        // appear in full.
        std::srand(1234);
        for (int i = 0; i < 500; i++) {
            Juego j;
            j.setZonaSobrepasada(zona);
            j.setCicloConversarionAleatoria();
            vistos.insert(j.getCicloConversarionAleatoria());
        }
        if (zona == 0)
            EXPECT_EQ(vistos, desdeElPrincipio);
        else
            EXPECT_EQ(vistos, (std::set<int>{1300, 1700, 3000, 3400})) << "zona " << zona;
    }
}

}  // namespace
