// The cover animation of the data pack, played as the game plays it: its
// script from data/portada.zin, the font data/verabd.zttf, 640 x 480.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "Descomprimir.h"
#include "Escena.h"

using namespace escena;

namespace {

// Fixture for the cover script, run at 16, 24 and 32 bits. It is skipped when the data pack has
// not been built.
class PortadaTest : public EscenaTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        if (access(DATA_DIR "/portada.zin", R_OK) != 0)
            GTEST_SKIP() << "falta " DATA_DIR "/portada.zin: el pack de datos no se ha construido";
        modo(GetParam());
        char actual[4096];
        ASSERT_NE(getcwd(actual, sizeof actual), nullptr);
        anterior = actual;
        // The cover's paths, such as data/portada.zin, are relative to BINARY_DIR. The previous
        // folder is saved first so that TearDown can return to it.
        ASSERT_EQ(chdir(BINARY_DIR), 0);
    }
    void TearDown() override {
        // The test aborts rather than carry on, because any later test would resolve relative
        // paths from the wrong folder.
        if (!anterior.empty() && chdir(anterior.c_str()) != 0) std::abort();
        EscenaTest::TearDown();
    }

    // Loads the cover as the game screen does; what it printed goes to `salida`.
    std::unique_ptr<SDL_Animation> portada(std::string* salida) {
        std::unique_ptr<SDL_Animation> a;
        *salida = salidaDe([&] {
            unsigned long tam = 0;
            // A null result loads an empty script. Any complaint printed along the way ends up in
            // `salida`.
            char* texto = textoDeRar("data/portada.zin", "portada.zxml", "Error al descomprimir (pantalla)!: %s - %s\n",
                                     &tam);
            a = std::make_unique<SDL_Animation>(pantalla, 640, 480);
            a->inVariable("fuente", "data/verabd.zttf");
            a->inVariable("conf_ruta", carpeta->ruta());
            // `tam` bounds the text, so the buffer need not end in a zero byte.
            a->loadBuffer(texto ? std::string(texto, tam) : std::string(), "portada.zin");
            std::free(texto);
        });
        return a;
    }

    static int colores(SDL_Surface* s) {
        // Counts the distinct pixel values on a 4-pixel grid, a quick measure of how much the
        // picture varies.
        std::set<Uint32> vistos;
        for (int y = 0; y < s->h; y += 4)
            for (int x = 0; x < s->w; x += 4) vistos.insert(Objeto::SDL_GetPixel(s, x, y));
        return int(vistos.size());
    }

    std::string anterior;
};

TEST_P(PortadaTest, PlaysToItsEndInEightToFifteenSeconds) {
    std::string salida;
    auto a = portada(&salida);
    ASSERT_FALSE(a->objetos.empty());
    int llamadas = 0, coloresEnMedio = 0;
    bool heroe = false, titulo = false;
    salida += salidaDe([&] {
        while (llamadas < 1000) {
            llamadas++;
            if (a->DrawAnimation()) break;
            // Call 160 falls well inside an 8 to 15 second run, and the picture is sampled once
            // there.
            if (llamadas == 160) {
                coloresEnMedio = colores(pantalla);
                heroe = hayColor(pantalla, RGB{140, 207, 77}, 10);   // the melon's green
                titulo = hayColor(pantalla, RGB{255, 210, 63}, 10);  // the title's yellow
            }
        }
    });
    EXPECT_EQ(salida, "") << "the cover loads and plays without a single complaint";
    // One call per tick of 35, 45 or 55 ms: between 8 and 15 seconds at all three.
    EXPECT_GE(llamadas * 35, 8000) << llamadas;
    EXPECT_LE(llamadas * 55, 15000) << llamadas;
    EXPECT_GT(coloresEnMedio, 30);
    EXPECT_TRUE(heroe);
    EXPECT_TRUE(titulo);
    // Once ended, further calls keep reporting the end.
    EXPECT_TRUE(a->DrawAnimation());
}

TEST_P(PortadaTest, AnyKeyOrEscapeEndsIt) {
    for (SDLKey tecla : {SDLK_RETURN, SDLK_ESCAPE}) {
        std::string salida;
        auto a = portada(&salida);
        // Twenty calls pass without ending, so the end in the next call comes from the key alone.
        EXPECT_EQ(jugar(*a, 20), 0);
        pulsarTecla(tecla);
        EXPECT_TRUE(a->DrawAnimation()) << tecla;
    }
    std::string ignorada;
    auto a = portada(&ignorada);
    jugar(*a, 5);
    pulsarBoton(0);
    EXPECT_TRUE(a->DrawAnimation()) << "a joystick button too";
}

INSTANTIATE_TEST_SUITE_P(Bits, PortadaTest, ::testing::Values(16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "bpp"; });

}  // namespace
