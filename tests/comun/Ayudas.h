// Helpers shared by the core tests: temporary folders, files, captured
// output and small generated pictures and sounds.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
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

std::string leer(const std::string& ruta);
void escribir(const std::string& ruta, const std::string& contenido);
bool existe(const std::string& ruta);

using comun::salidaDe;

// A PCM WAV file: 16-bit stereo 44100 Hz, `muestras` frames of a tone.
std::vector<char> wav(int muestras);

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

}  // namespace ayudas
