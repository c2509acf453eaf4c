// A headless play field for the enemies, their shots and the explosions: a
// screen of the dummy video driver, the built data pack as working folder,
// the sounds loaded with the mixer paused (so nothing ends while a test
// looks) and one explosion owner shared by the suite, cleared before each
// test.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "Audio.h"
#include "Ayudas.h"
#include "EfectosSonando.h"
#include "Explosion.h"
#include "Juego.h"

namespace enemigos {

class MundoEnemigos : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Channels now playing the chunk of effect `efecto`; callar() stops all.
    static int vecesSonando(int efecto) { return efectos_.veces(efecto); }
    static void callar() { Mix_HaltChannel(-1); }

    // A canvas of the play area's size filled with black, freed with the
    // suite.
    static SDL_Surface* lienzo();

    static SDL_Surface* pantalla;
    static Audio* audio;
    static Explosion* explosion;
    Juego juego;

private:
    static std::unique_ptr<ayudas::CarpetaDeTrabajo> carpeta_;
    static EfectosSonando efectos_;
    static SDL_Surface* lienzo_;
};

}  // namespace enemigos
