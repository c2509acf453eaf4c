// A headless play field for the hero, his shots and the pick-ups: a screen
// of the dummy video driver, the built data pack as working folder, the
// sounds loaded with the mixer paused (so nothing ends while a test looks),
// a game state, a joystick without a device and the keyboard state held by
// hand.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "Audio.h"
#include "Ayudas.h"
#include "EfectosSonando.h"
#include "Joystick.h"
#include "Juego.h"

namespace mundo {

class MundoJugador : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Keys are held until soltarTeclas (or the end of the test).
    void sostener(std::initializer_list<SDLKey> teclas);
    void soltarTeclas();

    // The effects playing now, by rising channel; callar() stops them all.
    std::vector<int> efectosSonando() { return efectos_.ahora(); }
    int vecesSonando(int efecto) { return efectos_.veces(efecto); }
    void callar() { Mix_HaltChannel(-1); }

    // A cleared canvas of the play area's size.
    SDL_Surface* lienzo();
    // Both canvases hold the same pixels.
    static ::testing::AssertionResult mismosPixeles(SDL_Surface* a, SDL_Surface* b);

    static SDL_Surface* pantalla;
    static Audio* audio;
    Juego juego;
    Joystick joystick;

private:
    static std::unique_ptr<ayudas::CarpetaDeTrabajo> carpeta_;
    static Configuracion* configuracion_;
    static EfectosSonando efectos_;
    std::vector<SDL_Surface*> lienzos_;
};

}  // namespace mundo
