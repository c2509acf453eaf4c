/*
 * Helpers for the core tests. Scoped objects make a temporary folder, set an environment variable
 * or change the working directory, and undo the change when destroyed. Other helpers read and
 * write files, build password-protected archives through RarWriter, and produce WAV and BMP bytes.
 * Surfaces can be made in any common depth with one filled rectangle. Pixels are read back as
 * 0xRRGGBB, so a test can compare colours across formats, find the box of non-background pixels or
 * measure the share of the commonest colour. At program start the dummy SDL video and audio
 * drivers are forced.
 */
#include "Ayudas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ClaveArchivos.h"
#include "RarWriter.h"

namespace ayudas {

namespace {

// The core tests run headless whatever the environment says.
const bool sinVentanaNiSonido = [] {
    // This runs during static initialisation, before any test calls SDL_Init, and overwrites any
    // value already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

}  // namespace

// mkdtemp fills in the XXXXXX in place; on failure the test is marked failed and the path falls
// back to /tmp.
DirectorioTemporal::DirectorioTemporal() {
    char plantilla[] = "/tmp/zambomelon-core-XXXXXX";
    const char* r = mkdtemp(plantilla);
    if (!r) ADD_FAILURE() << "mkdtemp";
    ruta_ = r ? r : "/tmp";
}

DirectorioTemporal::~DirectorioTemporal() {
    // Only a path with the template's prefix is removed, so the /tmp fallback is never deleted.
    if (ruta_.rfind("/tmp/zambomelon-core-", 0) == 0) std::system(("rm -rf '" + ruta_ + "'").c_str());
}

// Remembers whether the variable existed and what its value was; a null valor removes the variable
// until the object is destroyed.
VariableEntorno::VariableEntorno(const char* nombre, const char* valor) : nombre_(nombre) {
    const char* a = std::getenv(nombre);
    habia_ = a != nullptr;
    if (a) anterior_ = a;
    if (valor)
        setenv(nombre, valor, 1);
    else
        unsetenv(nombre);
}

VariableEntorno::~VariableEntorno() {
    if (habia_)
        setenv(nombre_.c_str(), anterior_.c_str(), 1);
    else
        unsetenv(nombre_.c_str());
}

CarpetaDeTrabajo::CarpetaDeTrabajo(const std::string& carpeta) {
    char actual[PATH_MAX];
    // If getcwd fails, anterior_ stays empty and the destructor does not change back.
    if (getcwd(actual, sizeof actual)) anterior_ = actual;
    if (chdir(carpeta.c_str()) != 0) ADD_FAILURE() << "chdir " << carpeta;
}

CarpetaDeTrabajo::~CarpetaDeTrabajo() {
    if (!anterior_.empty() && chdir(anterior_.c_str()) != 0) ADD_FAILURE() << "chdir " << anterior_;
}

CarpetasDeJuego::CarpetasDeJuego() : variableHome_("HOME", home_.ruta().c_str()) {}

void CarpetasDeJuego::entrar() { cd_.reset(new CarpetaDeTrabajo(trabajo_.ruta())); }

// Binary mode keeps the bytes as stored; a file that cannot be opened gives an empty string.
std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void escribir(const std::string& ruta, const std::string& contenido) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << contenido;
}

bool existe(const std::string& ruta) {
    struct stat st;
    return stat(ruta.c_str(), &st) == 0;
}

::testing::AssertionResult archivoRar(const std::string& ruta, const EntradasRar& entradas) {
    return archivoRar(ruta, entradas, claveArchivos());
}

::testing::AssertionResult archivoRar(const std::string& ruta, const EntradasRar& entradas, const std::string& clave) {
    // Stops at the first entry RarWriter refuses, so nothing is saved in that case.
    urar::RarWriter w(clave);
    for (const auto& e : entradas)
        if (!w.add(e.first, e.second.data(), e.second.size()))
            return ::testing::AssertionFailure() << "no se pudo añadir " << e.first << " a " << ruta;
    if (!w.save(ruta)) return ::testing::AssertionFailure() << "no se pudo escribir " << ruta;
    return ::testing::AssertionSuccess();
}

std::string wav(int muestras) {
    const int canales = 2, bytesMuestra = 2, frecuencia = 44100;
    // 16-bit stereo at 44100 Hz: 100 samples give 400 data bytes, a RIFF size of 36 + 400 = 436
    // and a 444-byte file, since the header is 44 bytes.
    const Uint32 datos = Uint32(muestras * canales * bytesMuestra);
    std::string v;
    auto u32 = [&v](Uint32 x) {
        for (int i = 0; i < 4; i++) v.push_back(char(x >> (8 * i)));
    };
    auto u16 = [&v](Uint16 x) {
        v.push_back(char(x & 0xFF));
        v.push_back(char(x >> 8));
    };
    v += "RIFF";
    u32(36 + datos);
    v += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(canales);
    u32(frecuencia);
    u32(frecuencia * canales * bytesMuestra);
    u16(canales * bytesMuestra);
    u16(16);
    v += "data";
    u32(datos);
    for (int i = 0; i < muestras; i++) {
        // A sine of amplitude 8000, the same value in both channels, each written low byte first.
        const Sint16 s = Sint16(8000 * std::sin(i * 0.05));
        for (int c = 0; c < canales; c++) u16(Uint16(s));
    }
    return v;
}

std::string bmp(SDL_Surface* s) {
    // Room for the largest BMP of s: 32-bit rows, a palette, the headers.
    std::vector<char> memoria(size_t(s->w) * size_t(s->h) * 4 + 2048);
    // SDL_RWFromMem writes into a fixed buffer, so the buffer must be large enough for the whole
    // BMP.
    SDL_RWops* rw = SDL_RWFromMem(memoria.data(), int(memoria.size()));
    SDL_SaveBMP_RW(s, rw, 0);
    // The stream position after saving is the number of bytes written.
    const int n = SDL_RWtell(rw);
    SDL_RWclose(rw);
    return std::string(memoria.data(), size_t(n));
}

std::string bmp(int w, int h, Uint32 color) {
    // The ink rectangle has zero size, so the picture is all one colour.
    SDL_Surface* s = lamina(24, w, h, color, SDL_Rect{0, 0, 0, 0}, color);
    const std::string b = bmp(s);
    SDL_FreeSurface(s);
    return b;
}

SDL_Surface* lamina(int bpp, int w, int h, Uint32 fondo, SDL_Rect tinta, Uint32 colorTinta) {
    SDL_Surface* s;
    switch (bpp) {
        case 8:
            s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
            if (s) {
                // A small palette that holds both colours exactly.
                SDL_Color c[2] = {{Uint8(fondo >> 16), Uint8(fondo >> 8), Uint8(fondo), 0},
                                  {Uint8(colorTinta >> 16), Uint8(colorTinta >> 8), Uint8(colorTinta), 0}};
                // SDL_MapRGB later picks palette entry 0 or 1, which hold the two colours exactly.
                SDL_SetColors(s, c, 0, 2);
            }
            break;
        case 16:
            // In 565 format not every 0xRRGGBB colour can be stored exactly.
            s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
            break;
        case 24:
            s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
            break;
        default:
            s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
            break;
    }
    if (!s) return nullptr;
    // Colours are passed as 0xRRGGBB and mapped to the surface's own format.
    auto mapa = [s](Uint32 c) { return SDL_MapRGB(s->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c)); };
    SDL_FillRect(s, nullptr, mapa(fondo));
    SDL_FillRect(s, &tinta, mapa(colorTinta));
    return s;
}

SDL_Surface* laminaAlfa(int w, int h, SDL_Rect tinta, Uint32 color) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                          0xFF000000);
    if (!s) return nullptr;
    // The background is fully transparent black; the rectangle gets alpha 0xFF.
    SDL_FillRect(s, nullptr, 0);
    SDL_FillRect(s, &tinta, 0xFF000000 | color);
    return s;
}

Uint32 rgb(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    // Reads BytesPerPixel bytes at (x, y), low byte first; x and y must lie inside the surface.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    for (int i = 0; i < s->format->BytesPerPixel; i++) v |= Uint32(p[i]) << (8 * i);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    // Alpha is dropped, so the result can be compared with plain colours.
    return Uint32(r) << 16 | Uint32(g) << 8 | b;
}

// Ink only at (3, 4) and (7, 5) gives {3, 4, 5, 2}; a surface with no ink at all gives a zero
// rectangle.
SDL_Rect cajaDeTinta(SDL_Surface* s, Uint32 fondo) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            if (rgb(s, x, y) != fondo) {
                if (x < x0) x0 = x;
                if (y < y0) y0 = y;
                if (x > x1) x1 = x;
                if (y > y1) y1 = y;
            }
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{Sint16(x0), Sint16(y0), Uint16(x1 - x0 + 1), Uint16(y1 - y0 + 1)};
}

// Counts colours in the top-left ancho x alto region. A 10x10 region whose commonest colour covers
// 60 pixels gives 0.6; an empty region gives 0.
double colorMayor(SDL_Surface* s, int ancho, int alto) {
    std::map<Uint32, long> cuenta;
    long mayor = 0;
    for (int y = 0; y < alto; y++)
        for (int x = 0; x < ancho; x++) mayor = std::max(mayor, ++cuenta[rgb(s, x, y)]);
    return ancho > 0 && alto > 0 ? double(mayor) / (double(ancho) * alto) : 0;
}

void guardarSiSePide(const char* variable, SDL_Surface* s, const std::string& nombre) {
    const char* carpeta = std::getenv(variable);
    // Saves only when the variable names a non-empty folder; mkdir failing because the folder
    // exists is ignored.
    if (!carpeta || !*carpeta) return;
    mkdir(carpeta, 0755);
    SDL_SaveBMP(s, (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
}

}  // namespace ayudas
