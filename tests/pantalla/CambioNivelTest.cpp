// The level change over the real data pack: missions loaded in any order
// free every picture of the one before exactly once and use none of them
// again, replaced titles and players are freed, and the intro always plays.
#include <gtest/gtest.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>
#include <vector>

#include "comun/Vigilante.h"
#include "Audio.h"
#include "CocheSimple.h"
#include "ContadorSuperficies.h"
#include "ElCano.h"
#include "Elemento.h"
#include "GeneralNivel1.h"
#include "Intercom.h"
#include "JefeFase3.h"
#include "Juego.h"
#include "Marinos.h"
#include "MisionReal.h"
#include "SDL_Animation.h"
#include "TorreBalneario.h"
#include "comun/Memoria.h"

using namespace misionReal;

namespace {

class CambioNivelTest : public MisionRealTest {
protected:
    // Starts mission n as the menu does, then plays frames around a label of
    // it, so that its pools and the HUD draw their pictures.
    void jugarMision(int n) {
        salidaCarga += salidaDe([&] {
            saltarAnimacion();
            p->initSpriteNivel(n);
            p->iniciarPantalla();
            p->estado = EstadoPantalla::enJuego;
        });
        const int label[] = {150, 1085, 1695, 1595};  // a few frames before a wave
        p->juego->setCiclos(label[n]);
        jugarHasta(label[n] + 40);
        // A call ringing meanwhile reads its conversation, a random variant,
        // a few pieces a frame: its player goes with the call.
        p->intercom->cerrarIntercom(p->audio);
    }
};

TEST_F(CambioNivelTest, AnyOrderOfMissionsFreesEveryPictureOnceAndKeepsNone) {
    crearPantalla();
    const int ronda[] = {1, 2, 3, 1, 0, 2, 3, 3, 1, 1};
    std::vector<long> vivas;
    for (int vuelta = 0; vuelta < 2; vuelta++)
        for (int n : ronda) {
            jugarMision(n);
            ASSERT_EQ(p->juego->getNivel(), n);
            vivas.push_back(contadorSuperficies::vivas());
        }
    EXPECT_EQ(salidaCarga.find("Error al descomprimir"), std::string::npos) << salidaCarga;
    // The second round holds exactly what the first held at each step.
    const size_t n = sizeof ronda / sizeof ronda[0];
    for (size_t i = 0; i < n; i++) EXPECT_EQ(vivas[n + i], vivas[i]) << "step " << i << ", mission " << ronda[i];
    EXPECT_GT(vivas[2], vivas[4] + 200) << "mission 3 holds hundreds of pictures more than the how-to-play";
}

// The objects a load replaces are deleted: the second round takes no more
// memory than the first.
TEST_F(CambioNivelTest, ReplacedObjectsAreDeleted) {
    crearPantalla();
#ifdef CON_ASAN
    for (int n : {1, 2, 3, 1, 0, 3}) jugarMision(n);  // LeakSanitizer tells at exit
#else
    for (int n : {1, 2, 3, 0}) jugarMision(n);
    const size_t antes = comun::memoriaEnUso();
    for (int i = 0; i < 3; i++)
        for (int n : {1, 2, 3, 0}) jugarMision(n);
    // One round loads some 25 MB of pictures and objects.
    EXPECT_LT(comun::memoriaEnUso(), antes + 2000000);
#endif
}

TEST_F(CambioNivelTest, EachMissionReleasesWhatItsLoaderMadeAndTheNextMakesItsOwn) {
    crearPantalla();
    jugarMision(1);
    ASSERT_NE(p->torreBalnearioA, nullptr);
    ASSERT_NE(p->marinosB[0], nullptr) << "the sea pools are made for mission 1 too";
    jugarMision(2);
    EXPECT_EQ(p->torreBalnearioA, nullptr);
    EXPECT_EQ(p->construccionesA[0], nullptr);
    EXPECT_EQ(p->minas[7], nullptr);
    EXPECT_NE(p->marinosA[3], nullptr);
    EXPECT_NE(p->elCano, nullptr);
    jugarMision(3);
    EXPECT_EQ(p->elCano, nullptr);
    EXPECT_EQ(p->marinosA[0], nullptr);
    EXPECT_EQ(p->puente, nullptr);
    EXPECT_NE(p->cochesSimples[5], nullptr);
    EXPECT_NE(p->jefesFase3[2], nullptr);
    jugarMision(0);
    EXPECT_EQ(p->jefesFase3[0], nullptr);
    EXPECT_EQ(p->carrozas[0], nullptr);
    EXPECT_EQ(p->tierra, nullptr);
    EXPECT_NE(p->carteles, nullptr);
    jugarMision(1);
    EXPECT_EQ(p->carteles, nullptr);
    EXPECT_EQ(p->pulsa, nullptr);
}

TEST_F(CambioNivelTest, TheSameMissionAgainLoadsNothingAndOnlyPlaysItsIntro) {
    crearPantalla();
    jugarMision(1);
    TorreBalneario* torre = p->torreBalnearioA;
    Marinos* cangrejo = p->marinosA[0];
    SDL_Surface* titulo = p->tituloNombreFase->getSurface();
    const long antes = contadorSuperficies::vivas();
    std::string salida = salidaDe([&] {
        saltarAnimacion();
        p->initSpriteNivel(1);
    });
    EXPECT_EQ(salida.find("Cargando elementos del nivel"), std::string::npos) << salida;
    EXPECT_EQ(p->torreBalnearioA, torre);
    EXPECT_EQ(p->marinosA[0], cangrejo);
    EXPECT_EQ(p->tituloNombreFase->getSurface(), titulo);
    EXPECT_EQ(contadorSuperficies::vivas(), antes) << "the old player's pictures are gone";
}

// Mission 3 started again after its boss freed its tunes: its load decodes
// its music again, before it starts, and frees the boss's; the parade's
// song comes once play has begun.
TEST_F(CambioNivelTest, TheSameMissionAgainAfterItsBossDecodesItsTunesAtTheLoad) {
    crearPantalla();
    jugarMision(3);
    auto chunk = [](const char* entrada) {
        for (int i = 0; i < Audio::numSonidos; i++)
            if (std::string(Audio::entradaSonido(i)) == entrada) return i;
        return -1;
    };
    const int fase3 = chunk("fase3.zsog"), carnaval = chunk("carnaval.zsog"), final3 = chunk("final3.zsog");
    salidaDe([&] {
        p->juego->setCiclos(4550);
        p->initFinalNivel3();
        Mix_HaltChannel(-1);
        p->empezarMusicaFinal();
        p->audio->prepararMusicasJefe(3);
    });
    ASSERT_TRUE(p->audio->musicaPendiente(fase3));
    ASSERT_TRUE(p->audio->musicaPendiente(carnaval));
    ASSERT_NE(p->audio->sonidos[final3], nullptr);
    salidaDe([&] {
        saltarAnimacion();
        p->initSpriteNivel(3);
    });
    EXPECT_NE(p->audio->sonidos[fase3], nullptr);
    EXPECT_TRUE(p->audio->musicaPendiente(final3));
    // The parade's song is decoded aside once play has begun, before the
    // parade's cycle plays it.
    EXPECT_TRUE(p->audio->musicaPendiente(carnaval)) << "not decoded at the load";
    // Play is held at its first cycle, so the parade's own fallback never
    // decodes it: only the play frames can.
    salidaDe([&] {
        p->iniciarPantalla();
        p->estado = EstadoPantalla::enJuego;
        comun::Vigilante vigilante("carnaval sin decodificar en juego");
        while (!p->audio->sonidos[carnaval]) {
            p->juego->setCiclos(0);
            p->Escena();
        }
    });
    EXPECT_NE(p->audio->sonidos[fase3], nullptr);
}

// Mission 3 loaded again while it is played, its parade tune decoded in
// play: the new load holds that tune no more, as a first load.
TEST_F(CambioNivelTest, TheSameMissionAgainInPlayFreesTheParadeTuneAtTheLoad) {
    crearPantalla();
    int carnaval = -1, fase3 = -1;
    for (int i = 0; i < Audio::numSonidos; i++) {
        if (std::string(Audio::entradaSonido(i)) == "carnaval.zsog") carnaval = i;
        if (std::string(Audio::entradaSonido(i)) == "fase3.zsog") fase3 = i;
    }
    jugarMision(3);
    salidaDe([&] {
        comun::Vigilante vigilante("carnaval sin decodificar en juego");
        while (!p->audio->sonidos[carnaval]) {
            p->juego->setCiclos(0);
            p->Escena();
        }
    });
    salidaDe([&] {
        saltarAnimacion();
        p->initSpriteNivel(3);
    });
    EXPECT_TRUE(p->audio->musicaPendiente(carnaval)) << "the tune decoded in the run before is kept";
    EXPECT_NE(p->audio->sonidos[fase3], nullptr);
}

TEST_F(CambioNivelTest, TheTitlesAreRenderedAgainForANewMissionAndTheOldOnesFreed) {
    crearPantalla();
    const int ancho = p->tituloNombreFase->getAncho();
    jugarMision(1);
    EXPECT_NE(p->tituloNombreFase->getAncho(), ancho) << "no longer the text of no level";
    const long antes = contadorSuperficies::vivas();
    const int anchoUno = p->tituloNombreFase->getAncho();
    jugarMision(2);
    jugarMision(1);
    EXPECT_EQ(p->tituloNombreFase->framesCargados, 1);
    EXPECT_EQ(p->tituloNumeroFase->framesCargados, 1);
    EXPECT_EQ(p->tituloNombreFase->getAncho(), anchoUno);
    EXPECT_EQ(contadorSuperficies::vivas(), antes);
}

// Whatever the intro's script, the loop that plays it ends: an intro that
// cannot be read ends on its first cycle, and a window close ends it too and
// stays for the main loop.
TEST_F(CambioNivelTest, AnIntroThatCannotBeReadEndsAtOnce) {
    crearPantalla();
    p->juego->setNivel(7);  // no such archive
    std::string salida = salidaDe([&] { p->cargarIntro(); });
    EXPECT_NE(salida.find("Error al descomprimir (pantalla)!: data/intro_fase7.zin - intro.zxml\n"),
              std::string::npos)
        << salida;
    // Played here for a bounded number of cycles first: the level change's
    // own loop has no bound, and a kill would end it as a window close.
    int ciclos = 0;
    bool terminada = false;
    while (!terminada && ciclos < 100) {
        terminada = p->animacion->DrawAnimation();
        ciclos++;
    }
    ASSERT_TRUE(terminada) << "still playing after 100 cycles";
    ASSERT_EQ(ciclos, 1);

    salida = salidaDe([&] { p->initSpriteNivel(7); });
    EXPECT_NE(salida.find("data/intro_fase7.zin - intro.zxml\n"), std::string::npos) << salida;
    EXPECT_EQ(p->juego->getNivel(), 7);
}

TEST_F(CambioNivelTest, AWindowCloseEndsTheIntroAndIsLeftForTheMainLoop) {
    crearPantalla();
    comun::cerrarVentana();
    salidaDe([&] { p->initSpriteNivel(1); });
    EXPECT_EQ(p->juego->getNivel(), 1);
    SDL_Event e;
    ASSERT_EQ(SDL_PollEvent(&e), 1);
    EXPECT_EQ(e.type, SDL_QUIT);
    p->estado = EstadoPantalla::enJuego;
    comun::cerrarVentana();
    salidaDe([&] { p->pasada(); });
    EXPECT_TRUE(p->getSalir());
}

TEST_F(CambioNivelTest, TheIntroPlaysToItsEndOneCyclePerTick) {
    crearPantalla();
    // The intro of the how-to-play mission, whole: every cycle flipped.
    std::string salida = salidaDe([&] { p->initSpriteNivel(0); });
    EXPECT_EQ(salida.find("Error al descomprimir"), std::string::npos) << salida;
    EXPECT_TRUE(p->animacion->DrawAnimation()) << "it has ended";
}

TEST_F(CambioNivelTest, TheNextMissionAfterABeatenBossLoadsWithTheMenuMusicThenPlaysItsOwn) {
    crearPantalla();
    jugarMision(2);
    p->setFinal(4150);
    p->setSalirFase(4400);
    p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaFinal);
    p->juego->removeContinue();
    std::string salida = salidaDe([&] {
        saltarAnimacion();
        p->cargarSiguienteFase();
    });
    EXPECT_NE(salida.find("Cargando elementos del nivel 3\n"), std::string::npos);
    EXPECT_EQ(p->juego->getNivel(), 3);
    EXPECT_EQ(p->getFinal(), 0);
    EXPECT_EQ(p->getSalirFase(), 0);
    EXPECT_EQ(p->marinosA[0], nullptr) << "mission 2 released";
    // As after a diary: a continue restarts the new mission from its start.
    EXPECT_EQ(p->juego->getZonaSobrepasada(), ZonaSobrepasada::zonaNinguna);
    EXPECT_EQ(p->juego->getContinue(), 1);
    int fase3 = -1;
    for (int i = 0; i < Audio::numSonidos; i++)
        if (std::string(Audio::entradaSonido(i)) == "fase3.zsog") fase3 = i;
    ASSERT_GE(fase3, 0);
    EXPECT_EQ(Mix_GetChunk(Audio::canalMusica), p->audio->sonidos[fase3]) << "the new mission's own music";
    // After the last mission nothing is loaded: the menu comes next.
    salida = salidaDe([&] { p->cargarSiguienteFase(); });
    EXPECT_EQ(salida, "");
    EXPECT_TRUE(p->getVolverAOpciones());
    EXPECT_EQ(p->juego->getNivel(), 3);
}

}  // namespace
