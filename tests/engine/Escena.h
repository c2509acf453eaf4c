// Helpers of the engine tests: a scratch working folder with its data/
// archives, generated pictures and sounds, pixel reads and pushed input.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ayudas.h"
#include "comun/Eventos.h"
#include "SDL_Animation.h"

namespace escena {

extern const char* const fuenteVera;

// A fresh folder under /tmp with a data/ folder in it, made the working
// folder for its lifetime and then removed.
class Carpeta {
public:
    Carpeta();
    const std::string& ruta() const { return dir_.ruta(); }

private:
    ayudas::DirectorioTemporal dir_;
    ayudas::CarpetaDeTrabajo cd_;
};

using Entradas = ayudas::EntradasRar;

// Writes data/<nombre> with our archive password.
void archivo(const std::string& nombre, const Entradas& entradas);
using ayudas::escribir;

// Picture files: any BMP, a BMP of one colour, and a PNG with alpha from
// 0xAARRGGBB pixels.
using ayudas::bmp;
inline std::string bmpSolido(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    return bmp(w, h, Uint32(r) << 16 | Uint32(g) << 8 | b);
}
std::string png(int w, int h, const std::vector<Uint32>& argb);
// A 24-bit picture of one colour with an optional rectangle of another.
inline SDL_Surface* lamina(int w, int h, Uint32 fondo, SDL_Rect tinta = SDL_Rect{0, 0, 0, 0}, Uint32 colorTinta = 0) {
    return ayudas::lamina(24, w, h, fondo, tinta, colorTinta);
}
// A frame in the display format made from `s` (freed), with its alpha
// channel when `alfa`.
FrameObjeto frameDe(SDL_Surface* s, bool alfa = false);
// A 32-bit picture with alpha from 0xAARRGGBB pixels.
SDL_Surface* laminaAlfa(int w, int h, const std::vector<Uint32>& argb);
using ayudas::wav;

struct RGB {
    int r, g, b;
    bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const RGB& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& os, const RGB& c);
// The plain colours the scene tests draw with.
const RGB negro{0, 0, 0}, blanco{255, 255, 255}, gris{100, 100, 100}, rojo{255, 0, 0}, verde{0, 255, 0},
    azul{0, 0, 255}, amarillo{255, 255, 0}, magenta{255, 0, 255};
RGB rgb(SDL_Surface* s, int x, int y);
// Whether a pixel is within `tolerancia` of a colour on every channel.
bool cerca(const RGB& a, const RGB& b, int tolerancia = 8);
// The smallest box of pixels whose colour is near `color`; w = 0 when none.
SDL_Rect caja(SDL_Surface* s, const RGB& color, int tolerancia = 8);
bool hayColor(SDL_Surface* s, const RGB& color, int tolerancia = 8);

using comun::salidaDe;

using comun::pulsarTecla;
using comun::pulsarBoton;
using comun::cerrarVentana;
using comun::vaciarEventos;

// SDL video with the dummy driver; a 640 x 480 screen of `bpp` bits in a
// scratch folder.
class EscenaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void modo(int bpp);
    // A player on the screen with "fuente" set, loaded with `xml` and the
    // archive data/<archivoZin>.
    std::unique_ptr<SDL_Animation> cargar(const std::string& xml, const char* archivoZin = "t.zin", int ancho = 640,
                                          int alto = 480);
    // Plays `n` cycles; the number of the call that returned true, or 0.
    int jugar(SDL_Animation& a, int n);
    // The screen's bytes after `ciclos` cycles of `a` drawn over black.
    std::vector<Uint8> fotograma(SDL_Animation& a, int ciclos);

    SDL_Surface* pantalla = nullptr;
    std::unique_ptr<Carpeta> carpeta;
};

}  // namespace escena
