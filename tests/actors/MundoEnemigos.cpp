/*
 * Sets up, once per suite, the SDL screen, the sounds and the explosion owner that the enemy tests
 * share, and frees them in reverse order at the end. SetUp only clears explosions and channels, so
 * each test starts empty but reuses the suite's objects.
 */
#include "MundoEnemigos.h"

namespace enemigos {

SDL_Surface* MundoEnemigos::pantalla = nullptr;
Audio* MundoEnemigos::audio = nullptr;
Explosion* MundoEnemigos::explosion = nullptr;
std::unique_ptr<ayudas::CarpetaDeTrabajo> MundoEnemigos::carpeta_;
SDL_Surface* MundoEnemigos::lienzo_ = nullptr;
EfectosSonando MundoEnemigos::efectos_;

void MundoEnemigos::SetUpTestSuite() {
    // The program reads "data/..." from its working folder.
    carpeta_ = std::make_unique<ayudas::CarpetaDeTrabajo>(BINARY_DIR);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    pantalla = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    ASSERT_NE(pantalla, nullptr) << SDL_GetError();
    audio = new Audio(nullptr);
    audio->initSonido();
    audio->cargarSonido();
    SDL_PauseAudio(1);
    // Must follow cargarSonido, as it records the chunk each effect plays.
    efectos_.aprender(*audio);
    explosion = new Explosion(pantalla);
}

void MundoEnemigos::TearDownTestSuite() {
    delete explosion;
    explosion = nullptr;
    if (audio) audio->unLoadSonido();
    delete audio;
    audio = nullptr;
    if (lienzo_) SDL_FreeSurface(lienzo_);
    lienzo_ = nullptr;
    SDL_Quit();
    pantalla = nullptr;
    carpeta_.reset();
}

void MundoEnemigos::SetUp() {
    ASSERT_NE(explosion, nullptr);
    explosion->iniciar();
    callar();
}

SDL_Surface* MundoEnemigos::lienzo() {
    // Made once and cleared to black on every call, so a caller's earlier drawing is gone after
    // the next call.
    if (!lienzo_) lienzo_ = SDL_CreateRGBSurface(SDL_SWSURFACE, 520, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(lienzo_, nullptr, 0);
    return lienzo_;
}

}  // namespace enemigos
