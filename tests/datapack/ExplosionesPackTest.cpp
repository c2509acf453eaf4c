// The explosions of the built pack (DATA_DIR) by where the game sets them
// off: ground ones raise dust and throw clods, air ones fling metal shards,
// water ones splash white spray with no fire left after the flash, and a
// boss's bursts fill its frame and throw plates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DibujosPack.h"

namespace {

const char* const archivo = "explosiones.zim";

// Pixels of a picture by the colour families the kinds are told apart by.
struct Cuenta {
    int dibujados = 0, fuego = 0, espuma = 0, polvo = 0, terron = 0, metal = 0, total = 0;
};

Cuenta contar(const std::string& entrada) {
    Cuenta c;
    SDL_Surface* s = dibujosPack::decodificar(archivo, entrada);
    if (!s) return c;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            Uint32 p = 0;
            const Uint8* fila = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            std::memcpy(&p, fila + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
            c.total++;
            if (a < 200) continue;
            c.dibujados++;
            const int R = r, G = g, B = b;
            c.fuego += R > 200 && G > 60 && G < 200 && B < 80;
            c.espuma += R > 220 && G > 230 && B > 240;
            c.polvo += R > 140 && R < 230 && G > 115 && G < 195 && B > 85 && B < 135 && R - B > 50;
            c.terron += R > 90 && R < 150 && G > 60 && G < 110 && B > 35 && B < 75;
            c.metal += std::abs(R - G) < 12 && std::abs(G - B) < 16 && R > 140 && R < 240;
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return c;
}

struct Familia {
    const char* formato;
    int frames;
};

// Where the game uses each family: enemies and buildings on the ground, flyers
// in the air, boats and sea creatures in the water, the bosses' bursts.
const Familia tierra[] = {{"exp_cangrebot%d.zimp", 9}, {"caseta_exp%d.zimp", 7}, {"exp_coche%d.zimp", 8},
                          {"exp_barrera%d.zimp", 3}};
const Familia aire[] = {{"exp_navepeq%d.zimp", 8}, {"exp_navemed%d.zimp", 8}, {"expgrande_%d.zimp", 8}};
const Familia agua[] = {{"exp_purpito%d.zimp", 8}, {"lancha_exp%d.zimp", 10}, {"exp_barkito%d.zimp", 10}};
const Familia jefe[] = {{"exp_med0_%d.zimp", 26}, {"exp_med1_%d.zimp", 26}, {"expgr0_%d.zimp", 37}};

// The sum over the frames of a family.
Cuenta sumar(const Familia& f, int desde = 0) {
    Cuenta t;
    for (int i = desde; i < f.frames; i++) {
        Cuenta c = contar(dibujosPack::nombre(f.formato, i));
        EXPECT_GT(c.total, 0) << dibujosPack::nombre(f.formato, i);
        t.dibujados += c.dibujados, t.fuego += c.fuego, t.espuma += c.espuma, t.polvo += c.polvo;
        t.terron += c.terron, t.metal += c.metal, t.total += c.total;
    }
    return t;
}

}  // namespace

TEST(ExplosionesPackTest, GroundExplosionsRaiseDustAndThrowClods) {
    for (const Familia& f : tierra) {
        Cuenta c = sumar(f);
        EXPECT_GT(c.polvo, c.dibujados / 10) << f.formato << ": dust";
        EXPECT_GT(c.terron, 20 * f.frames / 4) << f.formato << ": clods";
        EXPECT_GT(c.fuego, 0) << f.formato << ": fire";
    }
}

TEST(ExplosionesPackTest, AirExplosionsFlingShardsAndRaiseNoDust) {
    for (const Familia& f : aire) {
        Cuenta c = sumar(f);
        EXPECT_GT(c.metal, c.dibujados / 20) << f.formato << ": shards and puffs";
        EXPECT_GT(c.fuego, c.dibujados / 10) << f.formato << ": the fireball";
        EXPECT_LT(c.polvo, c.dibujados / 20) << f.formato << ": dust in the air";
    }
}

TEST(ExplosionesPackTest, WaterExplosionsSplashWithoutFireAfterTheFlash) {
    for (const Familia& f : agua) {
        Cuenta c = sumar(f, 2);
        EXPECT_GT(c.espuma, c.dibujados / 5) << f.formato << ": spray and foam";
        EXPECT_LT(c.fuego, c.dibujados / 100) << f.formato << ": fire on the water";
        EXPECT_LT(c.polvo, c.dibujados / 50) << f.formato << ": dust on the water";
    }
}

TEST(ExplosionesPackTest, BossBurstsFillTheirFrameAndThrowPlates) {
    for (const Familia& f : jefe) {
        int mayor = 0, total = 0;
        for (int i = 0; i < f.frames; i++) {
            Cuenta c = contar(dibujosPack::nombre(f.formato, i));
            total = c.total;
            mayor = std::max(mayor, c.dibujados);
        }
        EXPECT_GT(mayor, total / 4) << f.formato << ": a boss's burst is big";
        Cuenta c = sumar(f);
        EXPECT_GT(c.metal, c.dibujados / 50) << f.formato << ": plates";
        EXPECT_GT(c.fuego, c.dibujados / 10) << f.formato << ": fire";
    }
}
