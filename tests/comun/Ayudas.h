// Helpers shared by the test programs: temporary folders, files, archives,
// captured output and small generated pictures and sounds.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comun/Eventos.h"

namespace ayudas {

// A fresh folder under /tmp, removed with everything in it.
class DirectorioTemporal {
public:
    DirectorioTemporal();
    ~DirectorioTemporal();
    const std::string& ruta() const { return ruta_; }

private:
    std::string ruta_;
};

// Sets an environment variable (or unsets it with null) for its lifetime.
class VariableEntorno {
public:
    VariableEntorno(const char* nombre, const char* valor);
    ~VariableEntorno();

private:
    std::string nombre_, anterior_;
    bool habia_;
};

// Works in `carpeta` for its lifetime.
class CarpetaDeTrabajo {
public:
    explicit CarpetaDeTrabajo(const std::string& carpeta);
    ~CarpetaDeTrabajo();

private:
    std::string anterior_;
};

// A game's own folders: a fresh user folder set as HOME and a fresh working
// folder, which entrar() makes the current one. Undone in reverse order.
class CarpetasDeJuego {
public:
    CarpetasDeJuego();
    const std::string& home() const { return home_.ruta(); }
    const std::string& trabajo() const { return trabajo_.ruta(); }
    void entrar();

private:
    DirectorioTemporal home_, trabajo_;
    VariableEntorno variableHome_;
    std::unique_ptr<CarpetaDeTrabajo> cd_;
};

std::string leer(const std::string& ruta);
void escribir(const std::string& ruta, const std::string& contenido);
bool existe(const std::string& ruta);

using comun::salidaDe;

// Entries of an archive: name and bytes.
using EntradasRar = std::vector<std::pair<std::string, std::string>>;
// Writes the archive `ruta` of `entradas`, each encrypted with the data
// archives' password or with `clave`; a failure names what was not written.
::testing::AssertionResult archivoRar(const std::string& ruta, const EntradasRar& entradas);
::testing::AssertionResult archivoRar(const std::string& ruta, const EntradasRar& entradas, const std::string& clave);

// A PCM WAV file: 16-bit stereo 44100 Hz, `muestras` frames of a tone.
std::string wav(int muestras);
// A BMP file of `s`, or of a w x h picture of one colour (0xRRGGBB).
std::string bmp(SDL_Surface* s);
std::string bmp(int w, int h, Uint32 color);

// A picture of w x h at `bpp` bits filled with `fondo`, with one rectangle
// of `tinta` (both RGB).
SDL_Surface* lamina(int bpp, int w, int h, Uint32 fondo, SDL_Rect tinta, Uint32 colorTinta);
// A 32-bit picture with an alpha channel: all transparent (0, 0, 0, 0) but
// for one opaque rectangle of colour `rgb`.
SDL_Surface* laminaAlfa(int w, int h, SDL_Rect tinta, Uint32 rgb);

// The RGB of a pixel, whatever the depth.
Uint32 rgb(SDL_Surface* s, int x, int y);
// The smallest box holding every pixel whose RGB differs from `fondo`;
// w = h = 0 when there is none.
SDL_Rect cajaDeTinta(SDL_Surface* s, Uint32 fondo);

// The share (0 to 1) of the pixels of the area `ancho` x `alto` at the
// top left whose RGB is the most common one there: 1 for one flat colour.
double colorMayor(SDL_Surface* s, int ancho, int alto);

// With the environment variable `variable` naming a folder, `s` is saved
// there as <nombre>.bmp to be looked at; otherwise nothing is written.
void guardarSiSePide(const char* variable, SDL_Surface* s, const std::string& nombre);

}  // namespace ayudas
