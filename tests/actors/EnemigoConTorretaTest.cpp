// Turret vehicles: the turret direction chosen from the hero's place, the
// turret picture drawn over the body, and the muzzle from which the fire
// rule shoots lying at the tip of the barrel drawn in that direction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Ayudas.h"
#include "DisparosEnemigos.h"
#include "Jugador.h"
#include "Laminas.h"
#include "MundoEnemigos.h"
#include "Tanque.h"
#include "TipoElemento.h"
#include "Yate.h"

using enemigos::Laminas;
using enemigos::MundoEnemigos;

namespace {

// The hero's top-left corner for each turret direction, around a body whose
// box is (x, y, w, h).
struct Lugar {
    int direccion;
    float hx, hy;
};

std::vector<Lugar> lugares(float x, float y, float w, float h) {
    return {
        {0, x + w + 1, y + h / 2},  // level, right
        {1, x + w + 1, y - 1},      // above, right
        {2, x + w / 2, y - 1},      // above, within
        {3, x - 1, y - 1},          // above, left
        {4, x - 1, y},              // level, left
        {5, x - 1, y + h + 1},      // below, left
        {6, x + w, y + h + 1},      // below, within (the right edge counts as within)
        {7, x + w + 1, y + h + 1},  // below, right
    };
}

TEST(EnemigoConTorretaDibujo, TurretTurnsTowardTheHeroAndIsDrawnOverTheBody) {
    SDL_Surface* lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 300, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Laminas laminas;
    Tanque t(24);
    laminas.llenar(t, 16, 60, 40);  // body
    laminas.llenar(t, 8, 20, 10);   // turret, smaller, drawn at the same corner
    t.setX(100.7f);
    t.setY(120.2f);
    t.selFrame(4);
    EXPECT_EQ(t.getPosTorreta(), -1);
    Jugador heroe(8);

    std::vector<Lugar> casos = lugares(100.7f, 120.2f, 60, 40);
    casos.push_back({6, 110, 130});  // overlapping the body
    casos.push_back({6, 100.7f, 160.2f});  // on the bottom edge: level, within
    for (const Lugar& c : casos) {
        SCOPED_TRACE(testing::Message() << "hero at " << c.hx << ", " << c.hy);
        heroe.setX(c.hx);
        heroe.setY(c.hy);
        SDL_FillRect(lienzo, nullptr, 0);
        t.dibujar(lienzo, &heroe);
        EXPECT_EQ(t.getPosTorreta(), c.direccion);
        EXPECT_EQ(t.getActualFrame(), 4);  // the body stays the current frame
        EXPECT_EQ(ayudas::rgb(lienzo, 105, 125), Laminas::colorDe(16 + c.direccion));
        EXPECT_EQ(ayudas::rgb(lienzo, 150, 150), Laminas::colorDe(4));
    }
    // Without a hero the last direction stays.
    t.dibujar(lienzo, nullptr);
    EXPECT_EQ(t.getPosTorreta(), 6);
    SDL_FreeSurface(lienzo);
}

TEST(EnemigoConTorretaImpactos, MadeWithTenAndResetToTheirKindsCount) {
    const struct {
        int tipo, alReiniciar;
    } casos[] = {{TipoElemento::tanque, 16}, {TipoElemento::barkito, 10}, {TipoElemento::cpolicia, 10}};
    for (const auto& c : casos) {
        Tanque t(24);
        Yate y(24);
        EXPECT_EQ(t.impactosParaMorir, 10);
        EXPECT_EQ(y.impactosParaMorir, 10);
        t.setTipoElemento(c.tipo);
        t.iniciar();
        EXPECT_EQ(t.impactosParaMorir, c.alReiniciar) << c.tipo;
    }
}

class EnemigoConTorretaCanon : public MundoEnemigos {
protected:
    // The body's 16 pictures and the turret's 8 from the data pack.
    static void cargar(Elemento& e, const std::string& cuerpo, const std::string& torreta) {
        for (int i = 0; i < 16; i++) cargarUna(e, cuerpo + std::to_string(i) + ".zimp");
        for (int i = 0; i < 8; i++) cargarUna(e, torreta + std::to_string(i) + ".zimp");
    }
    static void cargarUna(Elemento& e, const std::string& entrada) {
        Frame f;
        f.loadFromRAR("data/ene_fase.zim", entrada.c_str());
        ASSERT_NE(f.surface, nullptr) << entrada;
        e.addFrame(f);
    }
    static void liberar(Elemento& e) {
        for (Frame& f : e.listaFrames) f.unLoad();
    }
    static bool opaco(SDL_Surface* s, int x, int y) {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
        Uint8 r, g, b, a;
        SDL_GetRGBA(Elemento::SDL_GetPixel(s, x, y), s->format, &r, &g, &b, &a);
        return a > 128;
    }
};

TEST_F(EnemigoConTorretaCanon, ShotsLeaveFromTheTipOfTheBarrelDrawn) {
    Jugador heroe(8);
    DisparosEnemigos disparos(&heroe);
    const struct {
        const char* nombre;
        const char* cuerpo;
        const char* torreta;
        int canon;  // the fire rule's muzzle length
    } vehiculos[] = {
        {"tank", "tanquecuerpo_", "tanquetorreta_", 55},
        {"yacht", "barkito_", "barkito_torre", 10},
    };
    for (const auto& v : vehiculos) {
        EnemigoConTorreta t(24);
        cargar(t, v.cuerpo, v.torreta);
        t.setX(200);
        t.setY(150);
        for (int cuerpo : {0, 4, 9}) {
            t.selFrame(cuerpo);
            const float w = float(t.getAncho()), h = float(t.getAlto());
            for (const Lugar& l : lugares(200, 150, w, h)) {
                SCOPED_TRACE(testing::Message() << v.nombre << ", body " << cuerpo << ", turret " << l.direccion);
                heroe.setX(l.hx);
                heroe.setY(l.hy);
                t.dibujar(lienzo(), &heroe);
                const int p = t.getPosTorreta();
                ASSERT_EQ(p, l.direccion);
                // The muzzle as the fire rule finds it, in the turret
                // picture's own pixels.
                const float cx = t.getCentroX() - t.getX(), cy = t.getCentroY() - t.getY();
                const float cos = disparos.getCoseno(2 * p), sen = disparos.getSeno(2 * p);
                SDL_Surface* torreta = t.listaFrames[size_t(16 + p)].surface;
                // The barrel's tip: the last opaque pixel on the way out.
                int punta = -1;
                for (int d = 0; d < 2 * v.canon + 40; d++)
                    if (opaco(torreta, int(cx + cos * float(d)), int(cy - sen * float(d)))) punta = d;
                EXPECT_GE(punta, v.canon - 6);
                EXPECT_LE(punta, v.canon + 6);
            }
        }
        liberar(t);
    }
}

}  // namespace
