// Pictures of one load: identical archive bytes give one shared surface.
#include <gtest/gtest.h>

#include <string>

#include "Ayudas.h"
#include "CacheFotos.h"
#include "Colores.h"

using namespace ayudas;

namespace {

using namespace colores;

class CacheFotosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 16, SDL_SWSURFACE), nullptr);
        const std::string cuadro = cuadroBmp(verde), otro = cuadroBmp(azul);
        archivo_ = dir_.ruta() + "/prueba.zim";
        ASSERT_TRUE(archivoRar(archivo_, {{"a.zimp", cuadro},
                                          {"copia.zimp", cuadro},
                                          {"otro.zimp", otro},
                                          {"roto.zimp", "no es una imagen"}}));
    }
    void TearDown() override { SDL_Quit(); }

    Frame cargar(CacheFotos& c, const char* entrada) { return c.cargar(archivo_.c_str(), entrada); }

    DirectorioTemporal dir_;
    std::string archivo_;
};

TEST_F(CacheFotosTest, IdenticalBytesShareOneSurfaceAndItsMask) {
    Frame a, mismo, copia, otro;
    {
        // The cache lives only inside this block, so the checks after it see what destroying the
        // cache left on each shared surface.
        CacheFotos cache;
        a = cargar(cache, "a.zimp");
        mismo = cargar(cache, "a.zimp");
        copia = cargar(cache, "copia.zimp");
        otro = cargar(cache, "otro.zimp");
        ASSERT_NE(a.surface, nullptr);
        ASSERT_NE(otro.surface, nullptr);
        // Loading the same entry twice gives the same surface pointer. A second entry with
        // byte-identical contents gives it as well, so sharing follows the bytes, not the entry
        // name.
        EXPECT_EQ(mismo.surface, a.surface);
        EXPECT_EQ(copia.surface, a.surface);
        EXPECT_NE(otro.surface, a.surface);
        ASSERT_NE(a.mascara, nullptr);
        EXPECT_EQ(copia.mascara, a.mascara);
        EXPECT_NE(otro.mascara, a.mascara);
        // The frames a, mismo and copia each hold a reference to the one shared surface.
        EXPECT_EQ(a.surface->refcount, 4);  // three frames and the cache
    }
    // Each frame is freed once; the picture lives until the last goes.
    EXPECT_EQ(a.surface->refcount, 3);
    // The other picture was held only by otro and the cache, so it drops to one.
    EXPECT_EQ(otro.surface->refcount, 1);
    a.unLoad();
    mismo.unLoad();
    // After a and mismo are unloaded, copia's count goes from 3 to 1, and copia still owns live
    // pixels.
    EXPECT_EQ(copia.surface->refcount, 1);
    // Pixel (4,3) lies inside the 4 x 3 block that cuadroBmp draws at (3,2), so it reads the ink
    // colour, not the magenta ground.
    EXPECT_EQ(rgb(copia.surface, 4, 3), verde);
    EXPECT_EQ(rgb(otro.surface, 4, 3), azul);
    copia.unLoad();
    otro.unLoad();
}

// Repeating the broken entry shows that a second load of it prints its line again and still gives
// no surface.
TEST_F(CacheFotosTest, FailuresGiveNoPictureAndTheLoadersLines) {
    CacheFotos cache;
    struct Caso {
        const char* entrada;
        std::string salida;
    } casos[] = {
        {"roto.zimp", "No se cargo la imagen: roto.zimp\n"},
        {"falta.zimp", "Error al descomprimir! " + archivo_ + " - falta.zimp\nNo se cargo la imagen: falta.zimp\n"},
        {"roto.zimp", "No se cargo la imagen: roto.zimp\n"},
    };
    for (const Caso& c : casos) {
        Frame f;
        // The whole printed output of one load is compared, so any extra or reordered line fails
        // the case.
        EXPECT_EQ(salidaDe([&] { f = cargar(cache, c.entrada); }), c.salida) << c.entrada;
        EXPECT_EQ(f.surface, nullptr);
    }
}

}  // namespace
