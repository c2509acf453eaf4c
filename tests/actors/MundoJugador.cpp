/*
 * Sets up, once per suite, the screen, the default options and the sounds, and checks that the
 * data pack and the sound table are present. Each test then gets released keys, silent channels, a
 * fresh game at level 1 and a joystick without a device. Its canvases are freed when it ends.
 */
#include "MundoJugador.h"

#include <SDL_mixer.h>

#include <cstring>

#include "Configuracion.h"

namespace mundo {

SDL_Surface* MundoJugador::pantalla = nullptr;
Audio* MundoJugador::audio = nullptr;
std::unique_ptr<ayudas::CarpetaDeTrabajo> MundoJugador::carpeta_;
Configuracion* MundoJugador::configuracion_ = nullptr;
EfectosSonando MundoJugador::efectos_;

void MundoJugador::SetUpTestSuite() {
    // The actors read "data/..." from the working folder, as the game does.
    carpeta_.reset(new ayudas::CarpetaDeTrabajo(BINARY_DIR));
    // Stops the suite when the data pack is missing, since every actor loads from it.
    ASSERT_TRUE(ayudas::existe("data/zambomelon.zim")) << "sin el pack de datos en " << DATA_DIR;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    pantalla = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    ASSERT_NE(pantalla, nullptr) << SDL_GetError();

    configuracion_ = new Configuracion();  // the default options, in memory
    audio = new Audio(configuracion_);
    ayudas::salidaDe([] {
        audio->initSonido();
        audio->cargarSonido();
    });
    SDL_PauseAudio(1);

    // Which chunk each effect plays, as the sound table has it.
    efectos_.aprender(*audio);
    // A null chunk for the shot effect stops the suite before any sound check.
    ASSERT_NE(efectos_.chunk(EfectoSonido::disparo), nullptr) << "sin sonidos en data/sonidos.zso";
}

void MundoJugador::TearDownTestSuite() {
    if (audio) audio->unLoadSonido();
    delete audio;
    audio = nullptr;
    delete configuracion_;
    configuracion_ = nullptr;
    SDL_Quit();
    pantalla = nullptr;
    carpeta_.reset();
}

void MundoJugador::SetUp() {
    ASSERT_NE(pantalla, nullptr);
    soltarTeclas();
    callar();
    juego = Juego();
    juego.setNivel(Nivel::nivel1);
    joystick = Joystick();
}

void MundoJugador::TearDown() {
    soltarTeclas();
    callar();
    for (SDL_Surface* s : lienzos_) SDL_FreeSurface(s);
    lienzos_.clear();
}

void MundoJugador::sostener(std::initializer_list<SDLKey> teclas) {
    Uint8* estado = SDL_GetKeyState(nullptr);
    // SDL_GetKeyState returns SDL's own key array, so a 1 written there reads as a held key to the
    // code under test.
    for (SDLKey t : teclas) estado[t] = 1;
}

void MundoJugador::soltarTeclas() {
    int n = 0;
    Uint8* estado = SDL_GetKeyState(&n);
    // n is the array's length, so every key is released.
    std::memset(estado, 0, size_t(n));
}

SDL_Surface* MundoJugador::lienzo() {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 520, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // Each call makes a new canvas, kept until TearDown frees it.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 20, 30, 40));
    lienzos_.push_back(s);
    return s;
}

::testing::AssertionResult MundoJugador::mismosPixeles(SDL_Surface* a, SDL_Surface* b) {
    // Scans only a's size, so b must be at least as large; reports the first pixel that differs.
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (ayudas::rgb(a, x, y) != ayudas::rgb(b, x, y))
                return ::testing::AssertionFailure() << "distintos en (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace mundo
