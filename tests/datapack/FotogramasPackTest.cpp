// Pictures of the built pack (DATA_DIR) that must differ from one another or
// stay whole: the frames of every enemy, the bodies of the plain car models,
// and the hero's shots and balls, which must not touch their edges; and the
// hit areas and colours of the hero and the enemy shots, and the hero's cape.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DibujosPack.h"
#include "Manifiesto.h"

namespace {

// Every pixel of an entry as stored (size first), or empty when it cannot
// be read.
std::string pixeles(const std::string& archivo, const std::string& entrada) {
    SDL_Surface* s = dibujosPack::decodificar(archivo, entrada);
    if (!s) return {};
    std::string v = std::to_string(s->w) + "x" + std::to_string(s->h) + ":";
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
        v.append(static_cast<const char*>(s->pixels) + y * s->pitch, size_t(s->w) * s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return v;
}

// The outline of a picture: which pixels are drawn at all.
std::vector<bool> silueta(const std::string& archivo, const std::string& entrada) {
    const dibujosPack::Alfas a = dibujosPack::alfas(archivo, entrada);
    std::vector<bool> v;
    for (Uint8 x : a.alfa) v.push_back(x != 0);
    return v;
}

// How many columns of a picture hold a drawn pixel, from the leftmost to the
// rightmost: the width it hits with as it slides past something.
int anchoQueGolpea(const std::string& archivo, const std::string& entrada) {
    const dibujosPack::Alfas a = dibujosPack::alfas(archivo, entrada);
    int izquierda = a.w, derecha = -1;
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++)
            if (a.alfa[size_t(y) * size_t(a.w) + size_t(x)]) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
            }
    return derecha - izquierda + 1;
}

// The frames of every enemy shot, a printf format and how many frames it has.
struct Disparo {
    const char* formato;
    int frames;
};
const Disparo disparos[] = {{"balaenemigo1_%d.zimp", 2},
                            {"balaenemigo2_%d.zimp", 4},
                            {"balaenemigo3_%d.zimp", 4},
                            {"bala_rotatoria%d.zimp", 4}};

}  // namespace

// An animation shows its enemy moving only if each of its frames is a
// picture of its own; two equal frames make it stall.
TEST(FotogramasPackTest, EveryEnemyFrameIsAPictureOfItsOwn) {
    Manifiesto m;
    ASSERT_TRUE(m.leer(std::string(SOURCE_DIR) + "/datapack/manifiesto.txt")) << m.error();
    int vistas = 0;
    for (const char* archivo : {"ene_generales.zim", "ene_fase.zim"}) {
        const Manifiesto::Archivo* a = m.archivo(archivo);
        ASSERT_NE(a, nullptr) << archivo;
        std::map<std::string, std::string> vistos;  // pixels -> the first entry with them
        for (const Manifiesto::Entrada& e : a->expandidas(0)) {
            const std::string p = pixeles(archivo, e.nombre);
            ASSERT_FALSE(p.empty()) << archivo << "/" << e.nombre;
            vistas++;
            const auto r = vistos.emplace(p, e.nombre);
            EXPECT_TRUE(r.second) << archivo << ": " << e.nombre << " es igual que " << r.first->second;
        }
    }
    EXPECT_EQ(vistas, 138 + 196);
}

// The fourteen plain car models are fourteen bodies, not a few bodies in
// other colours: no two of them share an outline, in either direction.
TEST(FotogramasPackTest, EveryCarModelHasItsOwnBody) {
    const char* const modelos[] = {"cmercedes_cr", "cmercedes_gr", "cmercedes_rj", "cautobus_",   "ckadett_az",
                                   "ckadett_rj",   "ckadett_vd",   "cpicasso_az",  "cpicasso_gr", "cpicasso_vi",
                                   "cseicento_gr", "csmart_am",    "csmart_az",    "csmart_ve"};
    for (const char* sentido : {"0", "1"}) {
        std::map<std::vector<bool>, std::string> vistas;
        for (const char* m : modelos) {
            const std::string entrada = std::string(m) + sentido + ".zimp";
            const std::vector<bool> s = silueta("ene_fase.zim", entrada);
            ASSERT_FALSE(s.empty()) << entrada;
            const auto r = vistas.emplace(s, entrada);
            EXPECT_TRUE(r.second) << entrada << " tiene la misma silueta que " << r.first->second;
        }
    }
}

// A drawing that reaches its picture's edge is cut flat there.
TEST(FotogramasPackTest, TheHerosShotsAndBallsKeepClearOfTheirEdges) {
    for (const char* entrada : {"bala1.zimp", "bala2.zimp", "balon0.zimp", "balon1.zimp", "balon2.zimp"}) {
        const dibujosPack::Alfas a = dibujosPack::alfas("balas.zim", entrada);
        ASSERT_GT(a.w, 0) << entrada;
        int borde = 0;
        for (int y = 0; y < a.h; y++)
            for (int x = 0; x < a.w; x++)
                if ((x == 0 || y == 0 || x == a.w - 1 || y == a.h - 1) && a.alfa[size_t(y) * size_t(a.w) + size_t(x)])
                    borde++;
        EXPECT_EQ(borde, 0) << entrada << " toca su borde en " << borde << " pixeles";
    }
}

// The two shots of a straight pair fly 56 pixels apart, centre to centre,
// and every drawn pixel of the hero and of a shot hits: the hero, upright or
// leaning, slips between the two with a few pixels to spare on each side.
TEST(FotogramasPackTest, TheHeroSlipsBetweenTheTwoShotsOfAPair) {
    const int separacion = 56, holgura = 3;
    int heroe = 0;
    for (int i = 0; i < 6; i++) {
        const int ancho = anchoQueGolpea("zambomelon.zim", dibujosPack::nombre("zambomelon%d.zimp", i));
        ASSERT_GT(ancho, 0) << i;
        heroe = std::max(heroe, ancho);
    }
    for (const Disparo& d : disparos)
        for (int i = 0; i < d.frames; i++) {
            const std::string entrada = dibujosPack::nombre(d.formato, i);
            const int ancho = anchoQueGolpea("balas.zim", entrada);
            ASSERT_GT(ancho, 0) << entrada;
            EXPECT_LE(heroe + ancho + 2 * holgura, separacion)
                << entrada << " mide " << ancho << " pixeles y el heroe " << heroe;
        }
}

// The fault: narrowed, the hero showed only slivers of his cape. In every
// flight frame the cape flares out below him: the lowest third of his drawn
// height holds at least 70 pixels of its red.
TEST(FotogramasPackTest, TheHerosCapeFlaresOutBelowHim) {
    for (int i = 0; i < 6; i++) {
        const std::string entrada = dibujosPack::nombre("zambomelon%d.zimp", i);
        const dibujosPack::Rgba im = dibujosPack::rgba("zambomelon.zim", entrada);
        ASSERT_GT(im.w, 0) << entrada;
        const int w = im.w, h = im.h;
        int arriba = h, abajo = -1;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                if (im.en(x, y).unused > 128) {
                    arriba = std::min(arriba, y);
                    abajo = std::max(abajo, y);
                }
        ASSERT_GE(abajo, arriba) << entrada;
        int rojos = 0;
        for (int y = arriba + (abajo - arriba) * 2 / 3; y <= abajo; y++)
            for (int x = 0; x < w; x++) {
                const SDL_Color& c = im.en(x, y);
                rojos += c.unused > 200 && c.r > 150 && c.g < 90 && c.b < 90;
            }
        EXPECT_GE(rojos, 70) << entrada;
    }
}

// A shot shows on sand, stone, grass and sea alike: it has a dark rim and a
// pale core.
TEST(FotogramasPackTest, EveryEnemyShotHasADarkRimAndAPaleCore) {
    for (const Disparo& d : disparos)
        for (int i = 0; i < d.frames; i++) {
            const std::string entrada = dibujosPack::nombre(d.formato, i);
            const dibujosPack::Rgba im = dibujosPack::rgba("balas.zim", entrada);
            ASSERT_GT(im.w, 0) << entrada;
            int oscuros = 0, claros = 0;
            for (const SDL_Color& c : im.px) {
                if (c.unused < 224) continue;
                const int luz = dibujosPack::Rgba::luz(c);
                oscuros += luz < 64;
                claros += luz > 200;
            }
            EXPECT_GE(oscuros, 12) << entrada;
            EXPECT_GE(claros, 6) << entrada;
        }
}
