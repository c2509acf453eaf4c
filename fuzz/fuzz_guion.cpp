// libFuzzer target: any bytes as an animation script, read into a player
// the way the game reads its scenes, then played for a few cycles on a
// small screen with the mixer open. The script's archive holds a few small
// pictures and a sound under short names ("a.zimp", "b.zimp", "c.zimp",
// "s.zsog"); its font is the variable "fuente", as in the game.
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ApoyoFuzz.h"
#include "ClaveArchivos.h"
#include "RarWriter.h"
#include "SDL_Animation.h"

namespace {

const int ancho = 160, alto = 120;
const int ciclos = 6;

SDL_Surface* pantalla = nullptr;
std::string fuente;

std::vector<char> bmp(SDL_Surface* s) {
    std::vector<char> v(size_t(s->w) * size_t(s->h) * 4 + 1024);
    SDL_RWops* rw = SDL_RWFromMem(v.data(), int(v.size()));
    SDL_SaveBMP_RW(s, rw, 0);
    v.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return v;
}

// A picture of w x h: a frame of one colour round a square of another.
std::vector<char> dibujo(int w, int h, Uint32 borde, Uint32 centro) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, borde);
    SDL_Rect r = {Sint16(w / 4), Sint16(h / 4), Uint16(w / 2), Uint16(h / 2)};
    SDL_FillRect(s, &r, centro);
    std::vector<char> v = bmp(s);
    SDL_FreeSurface(s);
    return v;
}

// A short PCM WAV: 16-bit stereo at 44100 Hz.
std::vector<char> wav(int muestras) {
    std::vector<char> v(44 + size_t(muestras) * 4);
    auto le = [&v](size_t at, uint32_t x, int n) {
        for (int i = 0; i < n; i++) v[at + size_t(i)] = char(x >> (8 * i));
    };
    const uint32_t datos = uint32_t(muestras) * 4;
    std::copy_n("RIFF", 4, v.begin());
    le(4, 36 + datos, 4);
    std::copy_n("WAVEfmt ", 8, v.begin() + 8);
    le(16, 16, 4);
    le(20, 1, 2);
    le(22, 2, 2);
    le(24, 44100, 4);
    le(28, 44100 * 4, 4);
    le(32, 4, 2);
    le(34, 16, 2);
    std::copy_n("data", 4, v.begin() + 36);
    le(40, datos, 4);
    for (int i = 0; i < muestras * 2; i++) le(44 + size_t(i) * 2, uint32_t((i * 977) & 0x3FFF), 2);
    return v;
}

std::string fuenteDelSistema() {
    for (const char* f : {"/usr/share/fonts/truetype/ttf-bitstream-vera/VeraBd.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        struct stat st;
        if (stat(f, &st) == 0) return f;
    }
    return "data/ninguna.zttf";
}

// Done at the first input, not at start: a libFuzzer process that only
// shares the work out among others must stay in its own folder, where the
// workers' logs go.
void preparar() {
    const std::string& carpeta = apoyoFuzz::entrarComoElJuego();

    urar::RarWriter w(claveArchivos());
    const std::vector<char> a = dibujo(24, 16, 0xFF00FF, 0x2080C0), b = dibujo(8, 8, 0x000000, 0xF0C020),
                            c = dibujo(40, 30, 0x102030, 0xE04040), s = wav(2205);
    w.add("a.zimp", a.data(), a.size());
    w.add("b.zimp", b.data(), b.size());
    w.add("c.zimp", c.data(), c.size());
    w.add("s.zsog", s.data(), s.size());
    if (!w.save(carpeta + "/data/guion.zin")) std::abort();

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) std::abort();
    pantalla = SDL_SetVideoMode(ancho, alto, 32, SDL_SWSURFACE);
    if (!pantalla) std::abort();
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) == 0) Mix_AllocateChannels(16);
    fuente = fuenteDelSistema();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool preparado = (preparar(), true);
    (void)preparado;
    SDL_Animation* a = new SDL_Animation(pantalla, ancho, alto);
    a->inVariable("fuente", fuente);
    a->inVariable("conf_ruta", apoyoFuzz::carpetaTemporal());
    a->loadBuffer(std::string(reinterpret_cast<const char*>(data), size), "guion.zin");
    for (int i = 0; i < ciclos && !a->DrawAnimation(); i++) {
    }
    delete a;
    Mix_HaltChannel(-1);
    return 0;
}
