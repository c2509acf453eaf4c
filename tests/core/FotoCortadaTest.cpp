// A picture of the pack cut short, read by every core site that decodes
// one: no read hangs, a cut picture gives a frame without picture and the
// loader's line, the whole one loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "Ayudas.h"
#include "CacheFotos.h"
#include "CortesPng.h"
#include "Frame.h"
#include "comun/Vigilante.h"

using namespace ayudas;

namespace {

class FotoCortadaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 16, SDL_SWSURFACE), nullptr);
        const std::string archivoPack = DATA_DIR "/intercom.zim";
        ASSERT_TRUE(existe(archivoPack)) << archivoPack << ": build the datapack target";
        png_ = cortesPng::entradaDe(archivoPack, "chano_int0.zimp");
        // The fault shows only with a background chunk where the cuts fall.
        ASSERT_TRUE(cortesPng::comoLasDelPack(png_));
        archivo_ = dir_.ruta() + "/corte.zim";
        fichero_ = dir_.ruta() + "/corte.png";
    }
    void TearDown() override { SDL_Quit(); }

    DirectorioTemporal dir_;
    std::string png_, archivo_, fichero_;
};

// Whether the frame got a picture; it is freed.
bool liberar(Frame f) {
    const bool hay = f.surface != nullptr;
    f.unLoad();
    return hay;
}

TEST_F(FotoCortadaTest, EverySiteReadsACutPictureAsNoneAndGoesOn) {
    struct Sitio {
        const char* nombre;
        std::function<bool()> leer;
        std::string lineaFallo;
    } sitios[] = {
        {"Frame::loadFromRAR",
         [&] {
             Frame f;
             f.loadFromRAR(archivo_.c_str(), "corte.zimp");
             return liberar(f);
         },
         "No se cargo la imagen: corte.zimp\n"},
        {"CacheFotos::cargar",
         [&] {
             CacheFotos cache;
             return liberar(cache.cargar(archivo_.c_str(), "corte.zimp"));
         },
         "No se cargo la imagen: corte.zimp\n"},
        {"Frame::load",
         [&] {
             Frame f;
             f.load(fichero_.c_str());
             return liberar(f);
         },
         "No se cargo la imagen: " + fichero_ + "\n"},
    };
    for (const cortesPng::Corte& c : cortesPng::cortes(png_)) {
        SCOPED_TRACE(c.donde);
        const std::string cortada = png_.substr(0, c.largo);
        ASSERT_TRUE(archivoRar(archivo_, {{"corte.zimp", cortada}}));
        escribir(fichero_, cortada);
        for (const Sitio& s : sitios) {
            SCOPED_TRACE(s.nombre);
            char que[160];
            std::snprintf(que, sizeof que, "FotoCortadaTest: %s con la imagen cortada %s", s.nombre,
                          c.donde.c_str());
            comun::Vigilante vigilante(que, 90);
            bool hay = false;
            const std::string lineas = salidaDe([&] { hay = s.leer(); });
            EXPECT_EQ(hay, c.entera);
            EXPECT_EQ(lineas, c.entera ? "" : s.lineaFallo);
        }
    }
}

}  // namespace
