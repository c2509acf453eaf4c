// Pictures converted to the display format without alpha when they have no
// transparent pixel, and run-length encoded when they have: the same pixels
// on screen and the same hits as the same pictures with a plain alpha
// channel give.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Ayudas.h"
#include "Elemento.h"
#include "FormatoPantalla.h"

using namespace ayudas;

namespace {

// A 32-bit picture with alpha, as the image decoder gives it: a pattern of
// many colours (magenta and repeats of the corner's colour among them),
// opaque but for the pixels `transparente` picks.
SDL_Surface* dibujo(int w, int h, bool (*transparente)(int, int)) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x000000FF, 0x0000FF00,
                                          0x00FF0000, 0xFF000000);
    if (!s) return nullptr;
    unsigned semilla = 7;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            semilla = semilla * 1103515245u + 12345u;
            Uint8 r = Uint8(semilla >> 16), g = Uint8(semilla >> 8), b = Uint8(semilla >> 24);
            if ((x + y) % 7 == 0) r = 255, g = 0, b = 255;  // magenta
            if ((x * y) % 11 == 3) r = 10, g = 20, b = 30;  // the corner's colour
            if (x == 0 && y == 0) r = 10, g = 20, b = 30;
            const Uint8 a = transparente(x, y) ? 0 : 255;
            Uint32* p = static_cast<Uint32*>(s->pixels) + y * s->pitch / 4 + x;
            *p = SDL_MapRGBA(s->format, r, g, b, a);
        }
    return s;
}

bool nunca(int, int) { return false; }
bool esquinas(int x, int y) { return (x < 3 && y < 3) || (x > 20 && y > 12); }

struct Caso {
    const char* que;
    bool (*transparente)(int, int);
    bool conAlpha[3];  // at 16, 24 and 32 bits
};
const Caso casos[] = {
    {"opaque", nunca, {true, true, false}},
    {"with transparent corners", esquinas, {true, true, true}},
};

class FormatoPantallaTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        pantalla_ = SDL_SetVideoMode(96, 80, GetParam(), SDL_SWSURFACE);
        ASSERT_NE(pantalla_, nullptr);
        ASSERT_EQ(pantalla_->format->BitsPerPixel, GetParam());
    }
    void TearDown() override { SDL_Quit(); }
    int indice() const { return GetParam() == 16 ? 0 : GetParam() == 24 ? 1 : 2; }

    // A background of many colours, the same every time.
    void fondo() {
        for (int y = 0; y < pantalla_->h; y++)
            for (int x = 0; x < pantalla_->w; x++) {
                SDL_Rect r = {Sint16(x), Sint16(y), 1, 1};
                SDL_FillRect(pantalla_, &r, SDL_MapRGB(pantalla_->format, Uint8(x * 5), Uint8(y * 3), Uint8(x ^ y)));
            }
    }
    // The screen's pixels after `e` is drawn at each opacity in turn.
    std::vector<Uint32> dibujado(Elemento& e) {
        std::vector<Uint32> pixeles;
        for (int alpha : opacidades) {
            fondo();
            e.setAlpha(alpha);
            e.setX(float(7 + alpha % 13));
            e.setY(float(5 + alpha % 9));
            e.dibujar(pantalla_);
            for (int y = 0; y < pantalla_->h; y++)
                for (int x = 0; x < pantalla_->w; x++) pixeles.push_back(rgb(pantalla_, x, y));
        }
        return pixeles;
    }
    // Where two drawings first differ, and how many pixels do.
    std::string diferencias(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        const size_t porOpacidad = size_t(pantalla_->w * pantalla_->h);
        size_t n = 0, primera = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); i++)
            if (a[i] != b[i] && n++ == 0) primera = i;
        if (n == 0 && a.size() == b.size()) return "";
        const size_t k = primera % porOpacidad;
        char linea[160];
        std::snprintf(linea, sizeof linea, "%zu pixels differ; first at opacity %d, (%zu, %zu): %06X, not %06X", n,
                      opacidades[primera / porOpacidad], k % size_t(pantalla_->w), k / size_t(pantalla_->w),
                      unsigned(a[primera]), unsigned(b[primera]));
        return linea;
    }

    static constexpr int opacidades[] = {255, 254, 200, 128, 100, 1, 0};
    SDL_Surface* pantalla_ = nullptr;
};

TEST_P(FormatoPantallaTest, SamePixelsOnScreenAndSameHitsAsWithAlpha) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        SDL_Surface* original = dibujo(24, 16, c.transparente);
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(formatoPantalla::tieneTransparencia(original), c.transparente != nunca);
        Frame conAlpha, nueva;
        conAlpha.loadSurface(SDL_DisplayFormatAlpha(original));
        nueva.loadSurface(formatoPantalla::convertir(original));
        ASSERT_NE(nueva.surface, nullptr);
        EXPECT_EQ(nueva.surface->format->Amask != 0, c.conAlpha[indice()]);

        Elemento antes(1), ahora(1);
        antes.addFrame(conAlpha);
        ahora.addFrame(nueva);
        EXPECT_EQ(diferencias(dibujado(ahora), dibujado(antes)), "");

        // A probe of a few pixels swept over the picture hits where it did.
        SDL_Surface* sonda = dibujo(3, 2, esquinas);
        Frame f;
        f.loadSurface(SDL_DisplayFormatAlpha(sonda));
        Elemento punta(1);
        punta.addFrame(f);
        antes.setX(10);
        antes.setY(10);
        ahora.setX(10);
        ahora.setY(10);
        int choques = 0;
        for (int y = 4; y < 30; y++)
            for (int x = 4; x < 38; x++) {
                punta.setX(float(x));
                punta.setY(float(y));
                const bool a = punta.colision(&antes), b = punta.colision(&ahora);
                EXPECT_EQ(b, a) << x << "," << y;
                choques += a;
            }
        EXPECT_GT(choques, 0);
        f.unLoad();
        SDL_FreeSurface(sonda);
        conAlpha.unLoad();
        nueva.unLoad();
        SDL_FreeSurface(original);
    }
}

// A picture of 140 x 20 (wider than one word of a hit mask) whose alpha runs
// through every value in its middle rows, with fully transparent pixels of
// many colours around; the corner transparent and of the corner's colour.
SDL_Surface* translucido() {
    SDL_Surface* s = dibujo(140, 20, nunca);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            Uint32* p = static_cast<Uint32*>(s->pixels) + y * s->pitch / 4 + x;
            Uint8 r, g, b, a;
            SDL_GetRGBA(*p, s->format, &r, &g, &b, &a);
            if (y >= 6 && y < 14) a = Uint8(x * 7 + y * 13);
            else if ((x / 9 + y / 4) % 3 == 0 || x < 2) a = 0;
            *p = SDL_MapRGBA(s->format, r, g, b, a);
        }
    return s;
}

// Pictures loaded with alpha are run-length encoded where SDL draws them the
// same and hit-tested on a mask taken before: the same pixels on screen,
// drawn before and after SDL encodes them, and the same hits, against
// probes with and without a mask, as the plain surface with alpha gives.
TEST_P(FormatoPantallaTest, EncodedPicturesDrawAndHitAsThePlainOnes) {
    SDL_Surface* original = translucido();
    ASSERT_NE(original, nullptr);
    Frame plana, codificada;
    plana.loadSurface(SDL_DisplayFormatAlpha(original));
    codificada.convertir(SDL_ConvertSurface(original, original->format, SDL_SWSURFACE), "translucido");
    ASSERT_NE(codificada.surface, nullptr);
    ASSERT_NE(codificada.mascara, nullptr);
    EXPECT_EQ(bool(codificada.surface->flags & SDL_RLEACCELOK), GetParam() == 32);

    Elemento antes(1), ahora(1);
    antes.addFrame(plana);
    ahora.addFrame(codificada);
    EXPECT_EQ(ahora.getTransparente(), antes.getTransparente());
    const std::vector<Uint32> esperado = dibujado(antes);
    EXPECT_EQ(diferencias(dibujado(ahora), esperado), "") << "the first drawings";
    EXPECT_EQ(bool(codificada.surface->flags & SDL_RLEACCEL), GetParam() == 32);
    EXPECT_EQ(diferencias(dibujado(ahora), esperado), "") << "drawn again";

    SDL_Surface* sonda = dibujo(3, 2, esquinas);
    Frame conMascara, sinMascara;
    conMascara.convertir(SDL_ConvertSurface(sonda, sonda->format, SDL_SWSURFACE), "sonda");
    sinMascara.loadSurface(SDL_DisplayFormatAlpha(sonda));
    ASSERT_NE(conMascara.mascara, nullptr);
    Elemento puntas[2] = {Elemento(1), Elemento(1)};
    puntas[0].addFrame(conMascara);
    puntas[1].addFrame(sinMascara);
    for (Elemento* e : {&antes, &ahora}) {
        e->setX(10);
        e->setY(10);
    }
    int choques = 0, fuera = 0;
    for (Elemento& punta : puntas)
        for (int y = 4; y < 34; y++)
            for (int x = 4; x < 155; x++) {
                punta.setX(float(x));
                punta.setY(float(y));
                const bool a = punta.colision(&antes);
                ASSERT_EQ(punta.colision(&ahora), a) << x << "," << y;
                ASSERT_EQ(ahora.colision(&punta), a) << x << "," << y;
                choques += a;
                fuera += !a;
            }
    EXPECT_GT(choques, 0);
    EXPECT_GT(fuera, 0);
    EXPECT_EQ(bool(codificada.surface->flags & SDL_RLEACCEL), GetParam() == 32) << "hit tests leave it encoded";
    for (Frame* f : {&conMascara, &sinMascara, &plana, &codificada}) f->unLoad();
    SDL_FreeSurface(sonda);
    SDL_FreeSurface(original);
}

INSTANTIATE_TEST_SUITE_P(Profundidades, FormatoPantallaTest, ::testing::Values(16, 24, 32));

}  // namespace
