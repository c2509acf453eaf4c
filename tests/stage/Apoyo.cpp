/*
 * Builds the stage tests' headless SDL screen and font library, and fills the scratch folder's
 * data/ either with archives written on the spot or with symlinks to the built data pack. SetUp
 * must run first, because archivo, enlazar and limpiar need data/ and the screen.
 */
#include "Apoyo.h"

#include <SDL_ttf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace escenario {

int lineasCon(const std::string& texto, const std::string& trozo) {
    std::istringstream in(texto);
    std::string linea;
    int n = 0;
    while (std::getline(in, linea)) n += linea.find(trozo) != std::string::npos;
    return n;
}

void EscenarioTest::SetUp() {
    // The dummy driver must be chosen before SDL_Init, so no display is needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    pantalla = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    ASSERT_NE(pantalla, nullptr) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    mkdir((dir.ruta() + "/data").c_str(), 0755);
}

void EscenarioTest::TearDown() {
    TTF_Quit();
    SDL_Quit();
}

void EscenarioTest::archivo(const std::string& nombre, const Entradas& entradas) {
    ASSERT_TRUE(ayudas::archivoRar(dir.ruta() + "/data/" + nombre, entradas));
}

void EscenarioTest::enlazar(const std::vector<std::string>& nombres) {
    for (const std::string& n : nombres) {
        const std::string origen = std::string(DATA_DIR) + "/" + n;
        ASSERT_TRUE(ayudas::existe(origen)) << origen << ": build the datapack target";
        // symlink fails when the name already exists, which is why TheDataPackHud unlinks the
        // written archives before linking.
        ASSERT_EQ(symlink(origen.c_str(), (dir.ruta() + "/data/" + n).c_str()), 0) << n;
    }
}

void EscenarioTest::limpiar(Uint32 color) {
    SDL_SetClipRect(pantalla, nullptr);
    SDL_FillRect(pantalla, nullptr, SDL_MapRGB(pantalla->format, Uint8(color >> 16), Uint8(color >> 8), Uint8(color)));
}

void EscenarioTest::capturar(const std::string& nombre) {
    // Nothing is written unless ZAMBOMELON_CAPTURAS is set.
    ayudas::guardarSiSePide("ZAMBOMELON_CAPTURAS", pantalla, nombre);
}

}  // namespace escenario
