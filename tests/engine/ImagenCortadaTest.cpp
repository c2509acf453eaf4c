// A picture of the pack cut short, read by every engine site that decodes
// one, from an archive, aside or from the disk: no read hangs, a cut
// picture gives none and the site's own line, the whole one loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "CortesPng.h"
#include "Escena.h"
#include "LecturaImagen.h"
#include "ObjetoForeground.h"
#include "comun/Vigilante.h"

using namespace escena;

namespace {

// Whether the frame was given a picture; it is freed.
bool liberarFrame(FrameObjeto f) {
    const bool hay = f.superficie != nullptr;
    f.unLoad();
    return hay;
}

// A script of one picture object showing `entrada`.
std::string guionDeUnaImagen(const char* entrada, bool alfa) {
    return std::string("<a><end cycle=\"5\"/><object name=\"c\" type=\"image\"><data file=\"") + entrada + "\"" +
           (alfa ? " image-with-alpha=\"true\"" : "") +
           "/><motion><cycle begin=\"-1\" end=\"5\"/><coord-begin x=\"0\" y=\"0\"/></motion></object></a>";
}

// The picture read aside by a player loading by steps.
bool leidaAparte(SDL_Surface* pantalla, bool alfa) {
    SDL_Animation a(pantalla, 640, 480);
    a.empezarCargaAparte(guionDeUnaImagen("corte.zimp", alfa), "t.zin");
    for (int k = 0; k < 10 && !a.cargaTerminada(); k++) a.continuarCarga(1);
    return a.cargaTerminada() && a.objetos.size() == 1 && a.objetos[0]->getSuperficie(0) != nullptr;
}

// A layer of the fill colour (10, 10, 10) with the picture from the disk
// laid on it: whether any pixel shows the picture.
bool capaConImagen(SDL_Surface* pantalla) {
    ObjetoForeground capa(pantalla, 120, 120);
    capa.crearForeground(pantalla, 0, 0, 0, "corte.png", 0, 0, false);
    SDL_Surface* s = capa.getSuperficie(0);
    if (!s) return false;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            if (rgb(s, x, y) != RGB{10, 10, 10}) return true;
    return false;
}

// One site that decodes a picture: whether it gave one, and the line it
// prints when it gives none.
struct Sitio {
    const char* nombre;
    std::function<bool(SDL_Surface*)> leer;
    const char* lineaFallo;
};

const Sitio sitios[] = {
    {"FrameObjeto::loadAlpha de archivo",
     [](SDL_Surface*) {
         FrameObjeto f;
         f.loadAlpha("corte.zimp", "t.zin");
         return liberarFrame(f);
     },
     "No se cargo la imagen: corte.zimp\n"},
    // Without alpha a picture of an archive that cannot be decoded is left
    // out in silence.
    {"FrameObjeto::load de archivo",
     [](SDL_Surface*) {
         FrameObjeto f;
         f.load("corte.zimp", "t.zin");
         return liberarFrame(f);
     },
     ""},
    {"FrameObjeto::load del disco",
     [](SDL_Surface*) {
         FrameObjeto f;
         f.load("corte.png", "t.zin");
         return liberarFrame(f);
     },
     "No se cargo la imagen: corte.png\n"},
    {"FrameObjeto::load con modelo",
     [](SDL_Surface* pantalla) {
         FrameObjeto f;
         f.load("corte.png", pantalla);
         return liberarFrame(f);
     },
     "No se cargo la imagen: corte.png\n"},
    {"lectura aparte con alfa", [](SDL_Surface* pantalla) { return leidaAparte(pantalla, true); },
     "No se cargo la imagen: corte.zimp\n"},
    {"lectura aparte sin alfa", [](SDL_Surface* pantalla) { return leidaAparte(pantalla, false); }, ""},
    {"ObjetoForeground del disco", capaConImagen, "No se cargo la imagen: corte.png\n"},
};

class ImagenCortadaTest : public EscenaTest {
protected:
    void SetUp() override {
        EscenaTest::SetUp();
        const std::string archivoPack = DATA_DIR "/intercom.zim";
        ASSERT_TRUE(ayudas::existe(archivoPack)) << archivoPack << ": build the datapack target";
        png_ = cortesPng::entradaDe(archivoPack, "compuertas_abrir0.zimp");
        // The fault shows only with a background chunk where the cuts fall.
        ASSERT_TRUE(cortesPng::comoLasDelPack(png_));
    }

    // The picture cut to `largo` bytes, whole in the archive data/t.zin as
    // corte.zimp and alone in the file corte.png.
    void guardarCortada(size_t largo) {
        const std::string cortada = png_.substr(0, largo);
        archivo("t.zin", {{"corte.zimp", cortada}});
        escribir("corte.png", cortada);
    }

    std::string png_;
};

TEST_F(ImagenCortadaTest, EverySiteReadsACutPictureAsNoneAndGoesOn) {
    for (const cortesPng::Corte& c : cortesPng::cortes(png_)) {
        SCOPED_TRACE(c.donde);
        guardarCortada(c.largo);
        for (const Sitio& s : sitios) {
            SCOPED_TRACE(s.nombre);
            char que[160];
            std::snprintf(que, sizeof que, "ImagenCortadaTest: %s con la imagen cortada %s", s.nombre,
                          c.donde.c_str());
            comun::Vigilante vigilante(que, 90);
            bool hay = false;
            const std::string lineas = salidaDe([&] { hay = s.leer(pantalla); });
            EXPECT_EQ(hay, c.entera);
            EXPECT_EQ(lineas, c.entera ? "" : s.lineaFallo);
        }
    }
}

// The reader itself: from a stream's position, a file, and data that is
// not PNG, as SDL_image reads them.
class LecturaImagenTest : public ImagenCortadaTest {};

TEST_F(LecturaImagenTest, AStreamIsReadFromItsPositionAndLeftOpen) {
    for (size_t delante : {size_t(0), size_t(7)}) {
        SCOPED_TRACE(delante);
        const std::string datos = std::string(delante, 'x') + png_ + "cola";
        SDL_RWops* rw = SDL_RWFromConstMem(datos.data(), int(datos.size()));
        ASSERT_EQ(SDL_RWseek(rw, int(delante), RW_SEEK_SET), int(delante));
        SDL_Surface* s = leerImagen(rw);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        EXPECT_EQ(s->w, 84);
        EXPECT_EQ(s->h, 96);
        SDL_FreeSurface(s);
        // Still open: it can be read again.
        EXPECT_EQ(SDL_RWseek(rw, 0, RW_SEEK_SET), 0);
        SDL_RWclose(rw);
    }
}

// A chunk length past 2^31 - 1, whose sum with the position wraps around
// in 32 bits, is refused with a reason.
TEST_F(LecturaImagenTest, AChunkLengthPastTheLimitIsRefused) {
    for (Uint32 largo : {0x80000000u, 0xFFFFFFF4u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(largo);
        std::string datos = png_;
        for (int i = 0; i < 4; i++) datos[size_t(33 + i)] = char(largo >> (24 - 8 * i));
        comun::Vigilante vigilante("LecturaImagenTest: un bloque de largo imposible", 90);
        SDL_RWops* rw = SDL_RWFromConstMem(datos.data(), int(datos.size()));
        SDL_SetError("");
        SDL_Surface* s = leerImagen(rw);
        SDL_RWclose(rw);
        EXPECT_EQ(s, nullptr);
        if (s) SDL_FreeSurface(s);
        EXPECT_NE(std::string(SDL_GetError()), "");
    }
}

// A TGA has no signature: the name's extension tells it, as for IMG_Load.
std::string tga(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    std::string t(18, '\0');
    t[2] = 2;  // true colour, not compressed
    t[12] = char(w), t[13] = char(w >> 8), t[14] = char(h), t[15] = char(h >> 8);
    t[16] = 24;
    for (int i = 0; i < w * h; i++) t += std::string{char(b), char(g), char(r)};
    return t;
}

TEST_F(LecturaImagenTest, PicturesThatAreNotPngLoadAsBefore) {
    struct Caso {
        const char* fichero;
        std::string bytes;
        int ancho;
    } casos[] = {
        {"verde.bmp", bmpSolido(6, 4, 0, 255, 0), 6},
        {"azul.tga", tga(5, 4, 0, 0, 255), 5},
        {"pack.png", png_, 84},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        escribir(c.fichero, c.bytes);
        SDL_Surface* s = leerImagen(c.fichero);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        EXPECT_EQ(s->w, c.ancho);
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(leerImagen("falta.png"), nullptr);
    EXPECT_EQ(leerImagen(static_cast<SDL_RWops*>(nullptr)), nullptr);
}

}  // namespace
