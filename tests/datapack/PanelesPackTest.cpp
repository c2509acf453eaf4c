// The menu's panels as the built pack (DATA_DIR) holds them: the gamepad's
// legend inside its panel's border, and no small bright speck on any panel
// that words are written over, which would read as a full stop between them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DibujosPack.h"

namespace {

using dibujosPack::Rgba;

// The fault: the legend's second line sat on the panel's inner border. The
// border's bottom edge is the row below the caption plate with the most
// pixels of its light blue; every white pixel of the legend lies at least 4
// rows above it.
TEST(PanelesPackTest, TheGamepadLegendLiesInsideThePanelsBorder) {
    const Rgba p = dibujosPack::rgba("opciones.zim", "joystick.zimp");
    ASSERT_GT(p.w, 0);
    auto celeste = [](const SDL_Color& c) {
        return c.unused == 255 && std::abs(c.r - 0x9b) < 24 && std::abs(c.g - 0xd8) < 24 && std::abs(c.b - 0xfc) < 24;
    };
    int borde = -1, mayor = 0;
    for (int y = p.h * 3 / 4; y < p.h; y++) {
        int n = 0;
        for (int x = 0; x < p.w; x++) n += celeste(p.en(x, y));
        if (n > mayor) {
            mayor = n;
            borde = y;
        }
    }
    ASSERT_GT(mayor, p.w / 2) << "the border's bottom edge";
    int blancos = 0, ultima = -1;
    for (int y = borde - 40; y < std::min(p.h, borde + 8); y++)
        for (int x = 0; x < p.w; x++) {
            const SDL_Color& c = p.en(x, y);
            if (c.unused == 255 && c.r >= 235 && c.g >= 235 && c.b >= 235) {
                blancos++;
                ultima = std::max(ultima, y);
            }
        }
    EXPECT_GT(blancos, 200) << "the legend's two lines";
    EXPECT_LE(ultima, borde - 4) << "the legend reaches row " << ultima << ", the border is on row " << borde;
}

// How many pixels, up to `tope`, join (x, y) through neighbours at least as
// bright as `umbral`: a speck is a small patch, a line or a letter is not.
int mancha(const Rgba& p, int x, int y, int umbral, int tope) {
    std::vector<std::pair<int, int>> pendientes{{x, y}}, vistos{{x, y}};
    while (!pendientes.empty() && int(vistos.size()) <= tope) {
        auto [a, b] = pendientes.back();
        pendientes.pop_back();
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                const int u = a + dx, v = b + dy;
                if (u < 0 || v < 0 || u >= p.w || v >= p.h || Rgba::luz(p.en(u, v)) < umbral) continue;
                if (std::find(vistos.begin(), vistos.end(), std::pair{u, v}) != vistos.end()) continue;
                vistos.push_back({u, v});
                pendientes.push_back({u, v});
            }
    }
    return int(vistos.size());
}

// Every menu picture that words are drawn on or written over.
const char* const panelesConTexto[] = {
    "caja.zimp",      "opciones.zimp", "teclado.zimp", "joystick.zimp",
    "puntuaciones.zimp", "clave.zimp", "creditos.zimp",
};

// The fault: a pattern of faint dots, one every 10 pixels, fell between the
// words of every panel and read as full stops. A speck is a patch of a few
// pixels brighter than the panel 3 pixels away on all eight sides, with no
// dark outline within 4 pixels (as a letter's dot has).
TEST(PanelesPackTest, NoMenuPanelShowsASpeckThatReadsAsAFullStop) {
    for (const char* entrada : panelesConTexto) {
        const Rgba p = dibujosPack::rgba("opciones.zim", entrada);
        ASSERT_GT(p.w, 0) << entrada;
        int motas = 0, primeraX = -1, primeraY = -1;
        for (int y = 3; y < p.h - 3; y++)
            for (int x = 3; x < p.w - 3; x++) {
                const SDL_Color& c = p.en(x, y);
                if (c.unused != 255) continue;
                const int luz = Rgba::luz(c);
                int panel = 255;
                bool mota = true;
                for (int dy = -3; dy <= 3; dy += 3)
                    for (int dx = -3; dx <= 3; dx += 3) {
                        const SDL_Color& v = p.en(x + dx, y + dy);
                        if (!(dx || dy)) continue;
                        mota = mota && v.unused == 255 && Rgba::luz(v) + 10 <= luz;
                        panel = std::min(panel, Rgba::luz(v));
                    }
                for (int dy = -4; mota && dy <= 4; dy++)
                    for (int dx = -4; dx <= 4; dx++)
                        mota = mota && Rgba::luz(p.en(std::clamp(x + dx, 0, p.w - 1), std::clamp(y + dy, 0, p.h - 1))) >= 50;
                if (mota && mancha(p, x, y, panel + 10, 16) <= 16 && motas++ == 0) {
                    primeraX = x;
                    primeraY = y;
                }
            }
        EXPECT_EQ(motas, 0) << entrada << ": la primera en (" << primeraX << ", " << primeraY << ")";
    }
}

}  // namespace
