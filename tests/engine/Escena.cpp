/*
 * Sets up the engine's scene tests and the helpers they share: a scratch folder made the working
 * folder, archives under data/, pictures as SDL surfaces or as PNG bytes, and pixel probes on the
 * screen. PNG bytes are built by hand. Each row becomes a scanline with no filter, the rows go
 * into a zlib stream of stored blocks with an Adler-32 trailer, and the stream is written as IHDR,
 * IDAT and IEND chunks, each with a CRC-32. EscenaTest::SetUp starts SDL and sets the 32-bit mode
 * before it makes the folder, and TearDown drops the folder before SDL_Quit. cargar, jugar and
 * fotograma drive an SDL_Animation on that screen.
 */
#include "Escena.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace escena {

const char* const fuenteVera = "/usr/share/fonts/truetype/ttf-bitstream-vera/VeraBd.ttf";

// cd_ is built from dir_'s path, which works because dir_ is declared first and so is constructed
// first. data/ is made inside the folder so that archivo has somewhere to write.
Carpeta::Carpeta() : cd_(dir_.ruta()) { mkdir((dir_.ruta() + "/data").c_str(), 0755); }

void archivo(const std::string& nombre, const Entradas& entradas) {
    // The path is relative to the working folder that Carpeta set. A failed ASSERT_TRUE returns
    // only from this helper, not from the calling test.
    ASSERT_TRUE(ayudas::archivoRar("data/" + nombre, entradas));
}

// SDL_DisplayFormat needs a video mode, so this works only after EscenaTest::modo. The source
// surface is freed here, and the frame holds the converted copy.
FrameObjeto frameDe(SDL_Surface* s, bool alfa) {
    FrameObjeto f;
    f.superficie = alfa ? SDL_DisplayFormatAlpha(s) : SDL_DisplayFormat(s);
    SDL_FreeSurface(s);
    return f;
}

SDL_Surface* laminaAlfa(int w, int h, const std::vector<Uint32>& argb) {
    // The masks match the bytes of a 0xAARRGGBB value, so each pixel is copied as it is, 4 bytes
    // each.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    for (int y = 0; y < h; y++)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, &argb[size_t(y) * w], size_t(w) * 4);
    return s;
}

namespace {

// This is the reflected CRC-32 that PNG uses. (0 - (c & 1)) is all ones only when the low bit is
// set, so the polynomial is XORed in only on those shifts. The register starts all ones and is
// inverted at the end.
Uint32 crc32(const std::string& d) {
    Uint32 c = 0xFFFFFFFF;
    for (unsigned char b : d) {
        c ^= b;
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
    }
    return ~c;
}

void be32(std::string& s, Uint32 v) {
    // Writes big-endian, most significant byte first. For example, 10 becomes 00 00 00 0A, the
    // order PNG uses for lengths and sizes.
    for (int i = 3; i >= 0; i--) s += char((v >> (8 * i)) & 0xFF);
}

void trozo(std::string& png, const char* tipo, const std::string& datos) {
    // The length counts only the data. The CRC covers the type and the data but not the length.
    be32(png, Uint32(datos.size()));
    std::string t = std::string(tipo) + datos;
    png += t;
    be32(png, crc32(t));
}

}  // namespace

std::string png(int w, int h, const std::vector<Uint32>& argb) {
    std::string crudo;
    for (int y = 0; y < h; y++) {
        // Each row starts with a zero filter byte, so the raw size is h * (1 + 4w). For a 100 x
        // 100 picture that is 40100 bytes.
        crudo += '\0';
        for (int x = 0; x < w; x++) {
            Uint32 p = argb[size_t(y) * w + x];
            // The pixel is reordered to R, G, B, A. For example, 0x80FF0000 gives FF 00 00 80.
            crudo += char(p >> 16);
            crudo += char(p >> 8);
            crudo += char(p);
            crudo += char(p >> 24);
        }
    }
    // zlib with stored blocks
    std::string z = "\x78\x01";
    size_t pos = 0;
    do {
        // A stored block holds at most 65535 bytes. For 200 x 200 the 160200 raw bytes split into
        // 65535, 65535 and 29130, and only the last block has its low header bit set. The do-while
        // still writes one empty final block when crudo is empty.
        size_t n = std::min<size_t>(65535, crudo.size() - pos);
        bool ultimo = pos + n == crudo.size();
        z += char(ultimo ? 1 : 0);
        // LEN is stored little-endian, followed by its one's complement NLEN.
        z += char(n & 0xFF);
        z += char(n >> 8);
        z += char(~n & 0xFF);
        z += char((~n >> 8) & 0xFF);
        z += crudo.substr(pos, n);
        pos += n;
    } while (pos < crudo.size());
    // Adler-32 of the uncompressed bytes, with a starting at 1. zlib appends it big-endian.
    Uint32 a = 1, b = 0;
    for (unsigned char c : crudo) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, b << 16 | a);

    std::string resultado = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    be32(ihdr, Uint32(w));
    be32(ihdr, Uint32(h));
    // After the width and height come bit depth 8 and colour type 6 (RGBA), then zero for
    // compression, filter and interlace.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    trozo(resultado, "IHDR", ihdr);
    trozo(resultado, "IDAT", z);
    trozo(resultado, "IEND", "");
    return resultado;
}

std::ostream& operator<<(std::ostream& os, const RGB& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

RGB rgb(SDL_Surface* s, int x, int y) {
    // The raw value is unpacked with the surface's own format, so the channels come back as 8-bit
    // values whatever the screen depth.
    Uint32 v = Objeto::SDL_GetPixel(s, x, y);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return RGB{r, g, b};
}

bool cerca(const RGB& a, const RGB& b, int tolerancia) {
    // Each channel is checked on its own. With tolerance 8, {250, 0, 0} is near rojo but {245, 0,
    // 0} is not.
    return std::abs(a.r - b.r) <= tolerancia && std::abs(a.g - b.g) <= tolerancia && std::abs(a.b - b.b) <= tolerancia;
}

SDL_Rect caja(SDL_Surface* s, const RGB& color, int tolerancia) {
    // The box starts inverted so that the first match sets all four bounds. For example, matches
    // at (3,4) and (7,5) give {3, 4, 5, 2}.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            if (cerca(rgb(s, x, y), color, tolerancia)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // If x1 is still -1, no pixel matched.
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{Sint16(x0), Sint16(y0), Uint16(x1 - x0 + 1), Uint16(y1 - y0 + 1)};
}

bool hayColor(SDL_Surface* s, const RGB& color, int tolerancia) {
    return caja(s, color, tolerancia).w > 0;
}

void EscenaTest::SetUp() {
    // Video and audio both start here. A failure stops the test before pantalla is used.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    modo(32);
    carpeta = std::make_unique<Carpeta>();
}

void EscenaTest::TearDown() {
    // The folder goes first, while SDL is still up, and then SDL is shut down.
    carpeta.reset();
    SDL_Quit();
}

void EscenaTest::modo(int bpp) {
    // Each call replaces the screen. The test fails if SDL gives a different depth, and pending
    // events are then dropped.
    pantalla = SDL_SetVideoMode(640, 480, bpp, SDL_SWSURFACE);
    ASSERT_NE(pantalla, nullptr) << SDL_GetError();
    ASSERT_EQ(pantalla->format->BitsPerPixel, bpp);
    vaciarEventos();
}

std::unique_ptr<SDL_Animation> EscenaTest::cargar(const std::string& xml, const char* archivoZin, int ancho,
                                                  int alto) {
    auto a = std::make_unique<SDL_Animation>(pantalla, ancho, alto);
    // Both variables are set before loadBuffer, so a script's $fuente$ already has its value when
    // the script is read.
    a->inVariable("fuente", fuenteVera);
    a->inVariable("conf_ruta", carpeta->ruta());
    a->loadBuffer(xml, archivoZin);
    return a;
}

int EscenaTest::jugar(SDL_Animation& a, int n) {
    // Calls are counted from 1, so a player that ends on its first call gives 1.
    for (int i = 1; i <= n; i++)
        if (a.DrawAnimation()) return i;
    return 0;
}

std::vector<Uint8> EscenaTest::fotograma(SDL_Animation& a, int ciclos) {
    // The screen is cleared to black first, so leftovers from earlier draws don't count. The copy
    // is pitch * h bytes, padding included, taken under a lock.
    SDL_FillRect(pantalla, nullptr, 0);
    for (int k = 0; k < ciclos; k++) a.DrawAnimation();
    SDL_LockSurface(pantalla);
    const Uint8* p = static_cast<const Uint8*>(pantalla->pixels);
    std::vector<Uint8> v(p, p + size_t(pantalla->pitch) * pantalla->h);
    SDL_UnlockSurface(pantalla);
    return v;
}

}  // namespace escena
