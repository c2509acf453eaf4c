// Shadowed texts: their size, keyed ground and pixel format in each style,
// and no picture for an empty text.
#include <gtest/gtest.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Ayudas.h"
#include "Fuente.h"
#include "TextoConSombra.h"

using namespace ayudas;

namespace {

class TextoConSombraTest : public ::testing::Test {
protected:
    // Builds a data folder in the temporary directory and copies a system font under the file name
    // Fuente expects, so initFuente finds it through the working directory set by cd_.
    void SetUp() override {
        mkdir((dir_.ruta() + "/data").c_str(), 0755);
        // The test relies on this installed font; an empty read stops the setup.
        const std::string bytes = leer("/usr/share/fonts/truetype/ttf-bitstream-vera/VeraBd.ttf");
        ASSERT_FALSE(bytes.empty());
        escribir(dir_.ruta() + "/" + Fuente::archivoFuente(TipoFuente::gilgon), bytes);
        fuente_.initFuente();
    }
    // Fonts are closed before TTF_Quit shuts the library down.
    void TearDown() override {
        fuente_.unLoadFuente();
        TTF_Quit();
    }
    // Whether some pixel of `s` has this colour.
    static bool tiene(SDL_Surface* s, Uint32 color) {
        // Checks every pixel and stops at the first match.
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++)
                if (rgb(s, x, y) == color) return true;
        return false;
    }

    DirectorioTemporal dir_;
    // Members are built in declaration order, so dir_ already exists when cd_ receives its path.
    CarpetaDeTrabajo cd_{dir_.ruta()};
    Fuente fuente_;
};

TEST_F(TextoConSombraTest, EachStyleGivesItsSizeGroundAndColours) {
    // margen is how many pixels the shadowed picture adds to both width and height of the plain
    // text; fondo is the expected colour key, letras a colour the letters must show, and rle
    // whether RLE acceleration is flagged.
    struct Caso {
        const char* nombre;
        const EstiloSombra& estilo;
        int margen;
        Uint32 fondo, letras;
        bool rle;
    };
    const Caso casos[] = {
        {"blanco", EstilosSombra::blanco, 5, 0x000050, 0xFFFFFF, false},
        {"amarillo", EstilosSombra::amarillo, 5, 0x000050, 0xFFE617, false},
        {"etiquetaBarra", EstilosSombra::etiquetaBarra, 4, 0xF0F0F0, 0xFFE617, true},
    };
    // formato is a small surface whose depth the result must copy, so each style is checked at
    // both 16 and 32 bits.
    for (int bpp : {16, 32}) {
        SDL_Surface* formato = lamina(bpp, 8, 8, 0, SDL_Rect{0, 0, 0, 0}, 0);
        for (const Caso& c : casos) {
            SCOPED_TRACE(::testing::Message() << c.nombre << " " << bpp);
            SDL_Surface* plano =
                fuente_.escribirTexto(TipoFuente::gilgon, c.estilo.tamano, "Neptuno", 0, 0, 0, 0, 0, 30);
            SDL_Surface* s = crearTextoConSombra(&fuente_, formato, "Neptuno", c.estilo);
            ASSERT_NE(plano, nullptr);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->w, plano->w + c.margen);
            EXPECT_EQ(s->h, plano->h + c.margen);
            EXPECT_EQ(s->format->BitsPerPixel, bpp);
            EXPECT_EQ(s->format->Amask, 0u);
            EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
            EXPECT_EQ(bool(s->flags & SDL_RLEACCELOK), c.rle);
            Uint8 r, g, b;
            SDL_GetRGB(s->format->colorkey, s->format, &r, &g, &b);
            // At 16 bits each channel keeps fewer bits, so a value such as 0xE6 does not survive
            // exactly; exact colours are compared only at 32.
            if (bpp == 32) {
                EXPECT_EQ(Uint32(r << 16 | g << 8 | b), c.fondo);
                EXPECT_TRUE(tiene(s, c.letras));
            }
            // Black survives any depth exactly, so the shadow is checked in both.
            EXPECT_TRUE(tiene(s, 0)) << "the black shadow";
            SDL_FreeSurface(plano);
            SDL_FreeSurface(s);
        }
        SDL_FreeSurface(formato);
    }
}

// An empty text, a null text and a null font each give null.
TEST_F(TextoConSombraTest, AnEmptyTextGivesNoPicture) {
    EXPECT_EQ(crearTextoConSombra(&fuente_, nullptr, "", EstilosSombra::blanco), nullptr);
    EXPECT_EQ(crearTextoConSombra(&fuente_, nullptr, nullptr, EstilosSombra::amarillo), nullptr);
    EXPECT_EQ(crearTextoConSombra(nullptr, nullptr, "texto", EstilosSombra::amarillo), nullptr);
}

// Unloading the font and deleting its file leaves nothing to load; salidaDe captures what the call
// prints, and the test expects a message saying the font was not loaded.
TEST_F(TextoConSombraTest, WithoutItsFontThereIsNoPicture) {
    fuente_.unLoadFuente();
    ASSERT_EQ(std::remove(Fuente::archivoFuente(TipoFuente::gilgon)), 0);
    SDL_Surface* s = nullptr;
    const std::string salida =
        salidaDe([&] { s = crearTextoConSombra(&fuente_, nullptr, "Baco", EstilosSombra::etiquetaBarra); });
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(salida.find("No se cargo la fuente"), std::string::npos) << salida;
}

}  // namespace
