// The enemies' pictures in the built pack (DATA_DIR) against the way the
// game lays them out: turrets blitted at their hull's corner, shots leaving
// from the turret's muzzle, damage fires and smoke placed at fixed offsets
// from a body, and turned frames that must not be cut at their edges.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DibujosPack.h"
#include "Manifiesto.h"

namespace {

// A decoded picture: its size and whether each pixel is drawn.
struct Dibujo {
    int w = 0, h = 0;
    std::vector<bool> tinta;
    bool ok() const { return w > 0 && h > 0; }
    bool en(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && tinta[size_t(y) * size_t(w) + size_t(x)]; }
    // The smallest box holding every drawn pixel.
    SDL_Rect caja() const {
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                if (en(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
        return SDL_Rect{Sint16(x0), Sint16(y0), Uint16(x1 - x0 + 1), Uint16(y1 - y0 + 1)};
    }
};

// A pixel is drawn when it is not wholly transparent.
Dibujo dibujo(const std::string& archivo, const std::string& entrada) {
    const dibujosPack::Alfas a = dibujosPack::alfas(archivo, entrada);
    Dibujo d;
    d.w = a.w, d.h = a.h;
    for (Uint8 v : a.alfa) d.tinta.push_back(v != 0);
    return d;
}

using dibujosPack::nombre;

const double pi = std::acos(-1.0);

}  // namespace

// The turret frame is blitted at the top-left corner of the hull's frame,
// and the shot leaves the hull's centre plus L pixels in the turret's
// direction k (k x 45 degrees counter-clockwise from right).
TEST(EnemigosPackTest, TurretsSitOnTheirHullAndTheirBarrelEndsAtTheMuzzle) {
    struct Torreta {
        const char *casco, *torreta;
        int boca;
    };
    static const Torreta torretas[] = {
        {"tanquecuerpo_%d.zimp", "tanquetorreta_%d.zimp", 55},
        {"barkito_%d.zimp", "barkito_torre%d.zimp", 10},
    };
    for (const Torreta& t : torretas) {
        Dibujo casco0 = dibujo("ene_fase.zim", nombre(t.casco, 0));
        ASSERT_TRUE(casco0.ok()) << t.casco;
        for (int d = 1; d < 16; d++) {
            Dibujo c = dibujo("ene_fase.zim", nombre(t.casco, d));
            EXPECT_TRUE(c.w == casco0.w && c.h == casco0.h) << nombre(t.casco, d) << " no mide como el 0";
        }
        for (int k = 0; k < 8; k++) {
            std::string quien = nombre(t.torreta, k);
            Dibujo tor = dibujo("ene_fase.zim", quien);
            ASSERT_TRUE(tor.ok()) << quien;
            EXPECT_TRUE(tor.w == casco0.w && tor.h == casco0.h)
                << quien << " mide " << tor.w << "x" << tor.h << " y su casco " << casco0.w << "x" << casco0.h;
            double dx = std::cos(k * pi / 4), dy = -std::sin(k * pi / 4);
            auto dibujadoA = [&](double r) {
                return tor.en(int(std::lround(tor.w / 2 + dx * r)), int(std::lround(tor.h / 2 + dy * r)));
            };
            bool llega = false, pasa = false;
            for (int r = t.boca - 8; r <= t.boca; r++) llega = llega || dibujadoA(r);
            for (int r = t.boca + 6; r <= t.boca + 12; r++) pasa = pasa || dibujadoA(r);
            EXPECT_TRUE(llega) << quien << ": el cañón no llega a la boca, a " << t.boca << " px";
            EXPECT_FALSE(pasa) << quien << ": el cañón sigue mas alla de la boca";
        }
    }
}

// Fires and smoke are drawn at fixed offsets from the body's top-left
// corner: the foot of each one must fall on the body, burnt or not.
TEST(EnemigosPackTest, DamageFiresAndSmokeRiseFromTheBody) {
    struct Llama {
        std::string archivo, cuerpo, llama;
        int x, y;
    };
    std::vector<Llama> casos = {
        {"ene_generales.zim", "navegrande_0.zimp", "fuego0_0.zimp", 5, 40},
        {"ene_generales.zim", "navegrande_0.zimp", "fuego1_1.zimp", 60, 30},
        {"ene_generales.zim", "zepelin_0.zimp", "fuego0_1.zimp", 0, 10},
        {"ene_generales.zim", "zepelin_0.zimp", "fuego1_0.zimp", 50, 40},
        {"ene_generales.zim", "rascasio_1.zimp", "fuego0_0.zimp", 0, 10},
        {"ene_generales.zim", "rascasio_1.zimp", "fuego1_1.zimp", 75, 15},
    };
    struct Carroza {
        const char* modelo;
        int fuego0x, fuego0y, humox, humoy, fuego1x, fuego1y;
    };
    static const Carroza carrozas[] = {
        {"c_castillo", 10, 5, 70, 55, 60, 95},
        {"c_demonio", 65, 5, 145, 55, 70, 95},
        {"c_mar", 10, 5, 70, 55, 60, 95},
        {"c_barco", 10, 5, 70, 55, 60, 95},
    };
    for (const Carroza& c : carrozas)
        for (int f : {0, 2, 3}) {
            std::string cuerpo = std::string(c.modelo) + std::to_string(f) + ".zimp";
            casos.push_back({"carrozas.zim", cuerpo, "fuego0_1.zimp", c.fuego0x, c.fuego0y});
            casos.push_back({"carrozas.zim", cuerpo, "humo0.zimp", c.humox, c.humoy});
            casos.push_back({"carrozas.zim", cuerpo, "fuego1_2.zimp", c.fuego1x, c.fuego1y});
        }
    for (const Llama& l : casos) {
        std::string quien = l.archivo + "/" + l.llama + " sobre " + l.cuerpo;
        Dibujo cuerpo = dibujo(l.archivo, l.cuerpo), llama = dibujo(l.archivo, l.llama);
        ASSERT_TRUE(cuerpo.ok() && llama.ok()) << quien;
        SDL_Rect c = llama.caja();
        ASSERT_GT(c.w, 0) << quien;
        // the foot: the middle of its drawn box, a little above its bottom
        int x = l.x + c.x + c.w / 2, y = l.y + c.y + c.h - 4;
        EXPECT_TRUE(cuerpo.en(x, y)) << quien << ": su pie cae en (" << x << ", " << y << "), fuera del cuerpo";
    }
}

// A turned or animated frame whose drawing reaches its edge has been cut.
// Only the float's drawbar and the tractor's tow bar run out of their
// pictures on purpose, to meet each other.
TEST(EnemigosPackTest, PicturesAreNotCutAtTheirEdges) {
    Manifiesto m;
    ASSERT_TRUE(m.leer(std::string(SOURCE_DIR) + "/datapack/manifiesto.txt")) << m.error();
    int vistas = 0;
    for (const char* archivo : {"ene_generales.zim", "ene_fase.zim", "carrozas.zim"}) {
        const Manifiesto::Archivo* a = m.archivo(archivo);
        ASSERT_NE(a, nullptr) << archivo;
        for (const Manifiesto::Entrada& e : a->expandidas(0)) {
            std::string quien = std::string(archivo) + "/" + e.nombre;
            Dibujo d = dibujo(archivo, e.nombre);
            ASSERT_TRUE(d.ok()) << quien;
            vistas++;
            bool carroza = e.nombre.compare(0, 2, "c_") == 0, tractor = e.nombre == "tractor.zimp";
            int arriba = 0, abajo = 0, izquierda = 0, derecha = 0;
            for (int x = 0; x < d.w; x++) arriba += d.en(x, 0), abajo += d.en(x, d.h - 1);
            for (int y = 0; y < d.h; y++) izquierda += d.en(0, y), derecha += d.en(d.w - 1, y);
            EXPECT_EQ(izquierda + derecha, 0) << quien << " toca su borde izquierdo o derecho";
            // the bars that join float and tractor are a few pixels wide
            EXPECT_LE(arriba, tractor ? 6 : 0) << quien << " toca su borde de arriba";
            EXPECT_LE(abajo, carroza ? 6 : 0) << quien << " toca su borde de abajo";
        }
    }
    EXPECT_EQ(vistas, 138 + 196 + 26);
}
