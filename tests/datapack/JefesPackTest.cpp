// The bosses' pictures in the built pack (DATA_DIR) against the way the
// game lays them out: parts set at fixed offsets from an anchor must join
// into one body, the gods must leave their own life bars in view, the
// tentacles and tar funnels must come out of the water, and no frame may
// be cut at its edge.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DibujosPack.h"
#include "Manifiesto.h"

namespace {

// Drawn pixels of a picture laid at (x, y) of the play area; a pixel counts
// when it is opaque enough for the pixel-exact hit test to see it.
struct Mascara {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<bool> tinta;

    bool ok() const { return w > 0 && h > 0; }
    bool en(int px, int py) const {
        px -= x, py -= y;
        return px >= 0 && py >= 0 && px < w && py < h && tinta[size_t(py) * size_t(w) + size_t(px)];
    }
    int cuenta() const { return int(std::count(tinta.begin(), tinta.end(), true)); }
    // Topmost and bottommost drawn rows, in the picture's own rows.
    int arriba() const {
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++)
                if (tinta[size_t(r) * size_t(w) + size_t(c)]) return r;
        return h;
    }
    int abajo() const {
        for (int r = h - 1; r >= 0; r--)
            for (int c = 0; c < w; c++)
                if (tinta[size_t(r) * size_t(w) + size_t(c)]) return r;
        return -1;
    }
    // The pieces of the drawing (8-connected), each a list of pixels.
    std::vector<std::vector<int>> piezas() const {
        std::vector<int> marca(tinta.size(), -1);
        std::vector<std::vector<int>> salida;
        for (size_t i = 0; i < tinta.size(); i++) {
            if (!tinta[i] || marca[i] >= 0) continue;
            std::vector<int> pieza{int(i)};
            marca[i] = int(salida.size());
            for (size_t k = 0; k < pieza.size(); k++) {
                int cx = pieza[k] % w, cy = pieza[k] / w;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        int nx = cx + dx, ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = size_t(ny) * size_t(w) + size_t(nx);
                        if (tinta[j] && marca[j] < 0) {
                            marca[j] = marca[i];
                            pieza.push_back(int(j));
                        }
                    }
            }
            salida.push_back(pieza);
        }
        return salida;
    }
};

Mascara mascara(const std::string& archivo, const std::string& entrada, int x = 0, int y = 0) {
    const dibujosPack::Alfas a = dibujosPack::alfas(archivo, entrada);
    Mascara m;
    m.x = x, m.y = y;
    m.w = a.w, m.h = a.h;
    for (Uint8 v : a.alfa) m.tinta.push_back(v >= 24);
    return m;
}

using dibujosPack::nombre;

// Every piece of `parte` bigger than a few strokes touches `cuerpo`.
void tocaElCuerpo(const Mascara& parte, const Mascara& cuerpo, const std::string& quien) {
    for (const std::vector<int>& pieza : parte.piezas()) {
        if (pieza.size() * 50 < size_t(parte.cuenta())) continue;  // a motion mark
        bool toca = false;
        for (int i : pieza) {
            int px = parte.x + i % parte.w, py = parte.y + i / parte.w;
            for (int dy = -1; dy <= 1 && !toca; dy++)
                for (int dx = -1; dx <= 1 && !toca; dx++) toca = cuerpo.en(px + dx, py + dy);
            if (toca) break;
        }
        EXPECT_TRUE(toca) << quien << ": una pieza de " << pieza.size() << " pixeles no toca el cuerpo";
    }
}

}  // namespace

// A frame whose drawing reaches its edge has been cut.
TEST(JefesPackTest, PicturesAreNotCutAtTheirEdges) {
    Manifiesto m;
    ASSERT_TRUE(m.leer(std::string(SOURCE_DIR) + "/datapack/manifiesto.txt")) << m.error();
    std::vector<std::pair<std::string, std::string>> entradas;
    for (const char* archivo : {"jefe1.zim", "jefe2.zim", "jefe3.zim"}) {
        const Manifiesto::Archivo* a = m.archivo(archivo);
        ASSERT_NE(a, nullptr) << archivo;
        for (const Manifiesto::Entrada& e : a->expandidas(0)) entradas.push_back({archivo, e.nombre});
    }
    for (int i = 0; i < 8; i++) entradas.push_back({"final1.zim", nombre("torre%d.zimp", i)});
    entradas.push_back({"explosiones.zim", "cangrejo.zimp"});
    for (const auto& e : entradas) {
        std::string quien = e.first + "/" + e.second;
        Mascara d = mascara(e.first, e.second);
        ASSERT_TRUE(d.ok()) << quien;
        int borde = 0;
        for (int x = 0; x < d.w; x++) borde += d.en(x, 0) + d.en(x, d.h - 1);
        for (int y = 0; y < d.h; y++) borde += d.en(0, y) + d.en(d.w - 1, y);
        EXPECT_EQ(borde, 0) << quien << " toca su borde";
    }
    EXPECT_EQ(entradas.size(), size_t(23 + 80 + 190 + 8 + 1));
}

// The crab's arms, legs and eyes, at their offsets from the anchor, hang on
// its shell in every frame; the octopus's arms hang on its head.
TEST(JefesPackTest, BossPartsJoinTheirBody) {
    const int xb = 150, yb = -25;
    Mascara concha = mascara("jefe1.zim", "cang_boca.zimp", xb + 78, yb + 130);
    ASSERT_TRUE(concha.ok());
    struct Parte {
        const char* formato;
        int n, dx, dy;
    };
    static const Parte partes[] = {
        {"cang_brazo_iz%d.zimp", 5, 45, 20}, {"cang_brazo_de%d.zimp", 5, 165, 25},
        {"cang_pata_iz%d.zimp", 3, 20, 140}, {"cang_pata_de%d.zimp", 3, 218, 140},
    };
    for (const Parte& p : partes)
        for (int i = 0; i < p.n; i++) {
            std::string e = nombre(p.formato, i);
            Mascara m = mascara("jefe1.zim", e, xb + p.dx, yb + p.dy);
            ASSERT_TRUE(m.ok()) << e;
            tocaElCuerpo(m, concha, e);
        }
    for (const char* ojos : {"cang_ojos_ab.zimp", "cang_ojos_ce.zimp", "cang_ojos_iz.zimp", "cang_ojos_de.zimp"}) {
        Mascara m = mascara("jefe1.zim", ojos, xb + 119, yb + 89);
        ASSERT_TRUE(m.ok()) << ojos;
        tocaElCuerpo(m, concha, ojos);
    }

    Mascara cabeza = mascara("jefe2.zim", "cabeza_0.zimp", 186, 35);
    ASSERT_TRUE(cabeza.ok());
    for (int i = 0; i < 4; i++) {
        std::string e = nombre("patas_%d.zimp", i);
        Mascara m = mascara("jefe2.zim", e, 120, 186);
        ASSERT_TRUE(m.ok()) << e;
        tocaElCuerpo(m, cabeza, e);
    }
}

// Each god draws his life bar and then himself over it: no frame of his may
// cover the bar's frame (72 x 18 about its centre) or the name to its left.
TEST(JefesPackTest, GodsLeaveTheirLifeBarsInView) {
    struct Dios {
        const char* formato;
        int n, x, y, barraX, barraY;
        const char* ruina;
    };
    static const Dios dioses[] = {
        {"baco_%04d.zimp", 47, 290, 50, 460, 15, "baco_exp.zimp"},
        {"hercules_%05d.zimp", 51, 153, -25, 310, 15, "hercules_exp.zimp"},
        {"neptuno_%04d.zimp", 70, -60, -15, 160, 15, "neptuno_exp.zimp"},
    };
    for (const Dios& d : dioses) {
        std::vector<std::string> cuadros;
        for (int i = 1; i <= d.n; i++) cuadros.push_back(nombre(d.formato, i));
        cuadros.push_back(d.ruina);
        for (const std::string& e : cuadros) {
            Mascara m = mascara("jefe3.zim", e, d.x, d.y);
            ASSERT_TRUE(m.ok()) << e;
            int tapados = 0;
            for (int y = d.barraY - 9; y <= d.barraY + 9; y++)
                for (int x = d.barraX - 100; x <= d.barraX + 36; x++) tapados += m.en(x, y);
            EXPECT_EQ(tapados, 0) << e << " tapa su barra de vida";
        }
    }
}

// A tentacle is drawn from frame 0 up to its last frame and back: it must
// start as little more than a ripple, climb out of the water over the first
// frames and stand on the same waterline all along.
TEST(JefesPackTest, TentaclesRiseOutOfTheWaterAndSink) {
    struct Tentaculo {
        const char* formato;
        int n;
    };
    static const Tentaculo tentaculos[] = {{"tent1_%02d.zimp", 13}, {"tent2_%02d.zimp", 13},
                                           {"tent3_%02d.zimp", 12}, {"tent4_%02d.zimp", 13}};
    for (const Tentaculo& t : tentaculos) {
        std::vector<Mascara> f;
        for (int i = 0; i < t.n; i++) {
            f.push_back(mascara("jefe2.zim", nombre(t.formato, i)));
            ASSERT_TRUE(f.back().ok()) << nombre(t.formato, i);
        }
        std::string quien = nombre(t.formato, 0);
        // what stands out of the water, above the ripple round its root
        auto fuera = [&](const Mascara& m) {
            int n = 0;
            for (int y = 0; y < f[0].abajo() - 14; y++)
                for (int x = 0; x < m.w; x++) n += m.en(x, y);
            return n;
        };
        int mayor = 0;
        for (const Mascara& m : f) mayor = std::max(mayor, fuera(m));
        EXPECT_LT(fuera(f[0]) * 8, mayor) << quien << ": el primer cuadro no esta hundido";
        for (int i = 1; i <= 6; i++)
            EXPECT_GT(fuera(f[size_t(i)]), fuera(f[size_t(i - 1)])) << quien << ": no sube en el cuadro " << i;
        for (const Mascara& m : f) EXPECT_NEAR(m.abajo(), f[0].abajo(), 3) << quien << ": cambia de linea de agua";
    }
}

// The tar blobs start from the thrower's x + 43, y + 210: the funnel slides
// out toward that point and its mouth is there when the blobs are launched
// (frame 9) and while they rain (frame 10).
TEST(JefesPackTest, TarLeavesTheThrowersMouth) {
    std::vector<Mascara> f;
    for (int i = 0; i <= 10; i++) {
        f.push_back(mascara("jefe2.zim", nombre("disparando_%02d.zimp", i)));
        ASSERT_TRUE(f.back().ok()) << i;
    }
    for (int i = 1; i <= 7; i++) EXPECT_GT(f[size_t(i)].abajo(), f[size_t(i - 1)].abajo()) << "cuadro " << i;
    for (int i : {9, 10}) {
        bool boca = false;
        for (int y = 200; y <= 212 && !boca; y++)
            for (int x = 36; x <= 50 && !boca; x++) boca = f[size_t(i)].en(x, y);
        EXPECT_TRUE(boca) << "cuadro " << i << ": nada en la boca del lanzador";
    }
}

// The three gods are three bodies, not one drawing in three colours: at
// rest, laid on the same corner, their silhouettes share little.
TEST(JefesPackTest, EachGodHasHisOwnBody) {
    Mascara dioses[] = {mascara("jefe3.zim", "baco_0001.zimp"), mascara("jefe3.zim", "hercules_00001.zimp"),
                        mascara("jefe3.zim", "neptuno_0001.zimp")};
    for (const Mascara& m : dioses) ASSERT_TRUE(m.ok());
    for (int a = 0; a < 3; a++)
        for (int b = a + 1; b < 3; b++) {
            int ambos = 0, alguno = 0;
            for (int y = 0; y < 300; y++)
                for (int x = 0; x < 300; x++) {
                    bool pa = dioses[a].en(x, y), pb = dioses[b].en(x, y);
                    ambos += pa && pb;
                    alguno += pa || pb;
                }
            EXPECT_LT(ambos * 10, alguno * 7) << "los dioses " << a << " y " << b << " comparten la silueta";
        }
}
