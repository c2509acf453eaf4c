// The mission scenes of the data pack (the four intros, the three versus
// screens and the three diaries) played as the game plays them: from the
// game's working folder, at the size the game gives each, with its script
// variables and its own archive.
// With ZAMBOMELON_CAPTURAS set, a frame of every scene is saved there every
// 15 cycles, and its last one.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <expat.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Ayudas.h"
#include "Descomprimir.h"
#include "DibujosPack.h"
#include "SDL_Animation.h"
#include "comun/Eventos.h"

namespace {

const int tick = 45;  // ms a cycle at the default game speed

struct Escena {
    const char* archivo;
    const char* guion;
    int ancho;
    int minimoMs, maximoMs;
    bool cualquierTecla;  // any key ends it; otherwise only ESC does
};

// Intros tell their mission in 8 to 20 seconds and give way to any key;
// a versus is a punch of 3 to 6; a diary is read to its end, and a key held
// down from the fight before it must not skip it.
const Escena escenas[] = {
    {"intro_fase0.zin", "intro.zxml", 640, 8000, 20000, true},
    {"intro_fase1.zin", "intro.zxml", 640, 8000, 20000, true},
    {"intro_fase2.zin", "intro.zxml", 640, 8000, 20000, true},
    {"intro_fase3.zin", "intro.zxml", 640, 8000, 20000, true},
    {"vs_fase1.zvs", "vs.zxml", 520, 3000, 6000, false},
    {"vs_fase2.zvs", "vs.zxml", 520, 3000, 6000, false},
    {"vs_fase3.zvs", "vs.zxml", 520, 3000, 6000, false},
    {"diario_fase1.zvs", "diario.zxml", 520, 8000, 20000, false},
    {"diario_fase2.zvs", "diario.zxml", 520, 8000, 20000, false},
    {"diario_fase3.zvs", "diario.zxml", 640, 10000, 25000, false},
};

std::string guion(const Escena& e) {
    void* datos = nullptr;
    unsigned long tam = 0;
    const std::string ruta = std::string("data/") + e.archivo;
    if (!descomprimir(ruta.c_str(), e.guion, &datos, &tam)) return "";
    std::string s(static_cast<char*>(datos), tam);
    std::free(datos);
    return s;
}

class EscenasPackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) fallo_ = SDL_GetError();
        else if (!SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE)) fallo_ = SDL_GetError();
        else if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) != 0) fallo_ = Mix_GetError();
        else if (TTF_Init() != 0) fallo_ = TTF_GetError();
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        Mix_CloseAudio();
        SDL_Quit();
    }
    void SetUp() override {
        ASSERT_TRUE(fallo_.empty()) << fallo_;
        char actual[4096];
        ASSERT_NE(getcwd(actual, sizeof actual), nullptr);
        anterior_ = actual;
        ASSERT_EQ(chdir(BINARY_DIR), 0);
        pantalla = SDL_GetVideoSurface();
    }
    void TearDown() override {
        if (!anterior_.empty() && chdir(anterior_.c_str()) != 0) std::abort();
    }

    // A player of the scene as the game makes it; what loading printed goes
    // to `salida`.
    std::unique_ptr<SDL_Animation> cargar(const Escena& e, std::string* salida) {
        std::unique_ptr<SDL_Animation> a;
        *salida += comun::salidaDe([&] {
            a = std::make_unique<SDL_Animation>(pantalla, e.ancho, 480);
            a->inVariable("fuente", "data/verabd.zttf");
            a->inVariable("conf_ruta", "data");
            a->loadBuffer(guion(e), e.archivo);
        });
        return a;
    }

    void capturar(const Escena& e, int ciclo) {
        char nombre[64];
        std::snprintf(nombre, sizeof nombre, "%.*s_%03d", int(std::strchr(e.archivo, '.') - e.archivo), e.archivo,
                      ciclo);
        ayudas::guardarSiSePide("ZAMBOMELON_CAPTURAS", pantalla, nombre);
    }

    // Pixels of `zona` within a few steps of a colour.
    int pixelesDe(const SDL_Rect& zona, Uint8 r, Uint8 g, Uint8 b) {
        int n = 0;
        SDL_LockSurface(pantalla);
        for (int y = zona.y; y < zona.y + zona.h; y++)
            for (int x = zona.x; x < zona.x + zona.w; x++) {
                Uint8 pr, pg, pb;
                SDL_GetRGB(Objeto::SDL_GetPixel(pantalla, x, y), pantalla->format, &pr, &pg, &pb);
                n += std::abs(pr - r) <= 6 && std::abs(pg - g) <= 6 && std::abs(pb - b) <= 6;
            }
        SDL_UnlockSurface(pantalla);
        return n;
    }

    SDL_Surface* pantalla = nullptr;
    static std::string fallo_;

private:
    std::string anterior_;
};

std::string EscenasPackTest::fallo_;

TEST_F(EscenasPackTest, EverySceneEndsByItselfInItsTime) {
    for (const Escena& e : escenas) {
        std::string salida;
        auto a = cargar(e, &salida);
        ASSERT_GT(a->numObjetos, 3) << e.archivo << ": a scene, not a card";
        int ciclos = 0;
        bool fin = false;
        salida += comun::salidaDe([&] {
            while (!fin && ciclos < 2000) {
                fin = a->DrawAnimation();
                if (ciclos % 15 == 0 || fin) capturar(e, ciclos);
                ciclos++;
            }
        });
        EXPECT_TRUE(fin) << e.archivo << " does not end by itself";
        EXPECT_GE(ciclos * tick, e.minimoMs) << e.archivo << ": " << ciclos << " cycles";
        EXPECT_LE(ciclos * tick, e.maximoMs) << e.archivo << ": " << ciclos << " cycles";
        EXPECT_EQ(salida, "") << e.archivo;
    }
}

// Play does not hand over to a screen of one colour: the first cycle of
// every scene already shows its pictures.
TEST_F(EscenasPackTest, EverySceneShowsItsPicturesFromItsFirstCycle) {
    for (const Escena& e : escenas) {
        std::string salida;
        auto a = cargar(e, &salida);
        SDL_FillRect(pantalla, nullptr, 0);
        comun::salidaDe([&] { a->DrawAnimation(); });
        EXPECT_LT(ayudas::colorMayor(pantalla, e.ancho, 480), 0.75) << e.archivo;
    }
}

TEST_F(EscenasPackTest, IntrosGiveWayToAnyKeyTheOthersOnlyToEscape) {
    for (const Escena& e : escenas) {
        std::string salida;
        auto a = cargar(e, &salida);
        int antes = 0;
        bool finConCtrl = false, finConEsc = false;
        salida += comun::salidaDe([&] {
            while (antes < 30 && !a->DrawAnimation()) antes++;
            comun::pulsarTecla(SDLK_LCTRL);  // the fire key, still pressed after the fight
            finConCtrl = a->DrawAnimation();
            if (finConCtrl) return;
            comun::pulsarTecla(SDLK_ESCAPE);
            finConEsc = a->DrawAnimation();
        });
        EXPECT_EQ(antes, 30) << e.archivo << " ended by itself";
        EXPECT_EQ(finConCtrl, e.cualquierTecla) << e.archivo;
        EXPECT_TRUE(finConCtrl || finConEsc) << e.archivo << " ignores ESC";
        EXPECT_EQ(salida, "") << e.archivo;
    }
}

TEST_F(EscenasPackTest, ScenesOfThePlayAreaLeaveTheHudAlone) {
    // The HUD bar keeps what it last drew while a 520-wide scene plays:
    // nothing may be drawn at x 520 and beyond, not even while it slides in.
    const Uint32 marca = SDL_MapRGB(pantalla->format, 1, 2, 3);
    for (const Escena& e : escenas) {
        if (e.ancho != 520) continue;
        SDL_Rect hud = {520, 0, 120, 480};
        SDL_FillRect(pantalla, &hud, marca);
        std::string salida;
        auto a = cargar(e, &salida);
        int ciclo = 0, tocado = -1;
        bool fin = false;
        while (!fin && ciclo < 2000 && tocado < 0) {
            fin = a->DrawAnimation();
            SDL_LockSurface(pantalla);
            for (int y = 0; y < 480 && tocado < 0; y += 2)
                for (int x = 520; x < 640; x += 2)
                    if (Objeto::SDL_GetPixel(pantalla, x, y) != marca) tocado = ciclo;
            SDL_UnlockSurface(pantalla);
            ciclo++;
        }
        EXPECT_EQ(tocado, -1) << e.archivo << " draws on the HUD at cycle " << tocado;
    }
}

TEST_F(EscenasPackTest, VersusEndsOnTheBossAboveAndTheHeroBelow) {
    // The versus' last picture is what splits into the two halves that
    // slide apart: the boss must be in the top half, the hero in the bottom.
    struct Caso {
        const char* archivo;
        Uint8 r, g, b;  // the boss's own colour
    } casos[] = {
        {"vs_fase1.zvs", 0xd8, 0x40, 0x2b},  // the crab's shell
        {"vs_fase2.zvs", 0xc8, 0x3f, 0x7a},  // the octopus' mantle
        {"vs_fase3.zvs", 0x8e, 0x3f, 0xbf},  // Baco's tunic
    };
    for (const Caso& c : casos) {
        const Escena* e = nullptr;
        for (const Escena& x : escenas)
            if (std::string(x.archivo) == c.archivo) e = &x;
        ASSERT_NE(e, nullptr);
        std::string salida;
        auto a = cargar(*e, &salida);
        int ciclos = 0;
        while (ciclos < 2000 && !a->DrawAnimation()) ciclos++;
        ASSERT_LT(ciclos, 2000) << c.archivo;
        const SDL_Rect arriba = {0, 0, 520, 240}, abajo = {0, 240, 520, 240};
        EXPECT_GT(pixelesDe(arriba, c.r, c.g, c.b), 400) << c.archivo << ": the boss";
        EXPECT_GT(pixelesDe(abajo, 0x8c, 0xcf, 0x4d), 400) << c.archivo << ": the hero's melon";
    }
}

// A picture object of a script: its first picture, its anchor and the
// points where its still segments hold it.
struct Cuadro {
    std::string nombre, archivo;
    int align = 0, valign = 0;
    std::vector<std::pair<int, int>> quieto;
};

std::string atributo(const XML_Char** a, const char* clave) {
    for (int i = 0; a[i]; i += 2)
        if (std::strcmp(a[i], clave) == 0) return a[i + 1];
    return "";
}

std::pair<int, int> punto(const XML_Char** a) {
    return {std::atoi(atributo(a, "x").c_str()), std::atoi(atributo(a, "y").c_str())};
}

std::vector<Cuadro> cuadrosDe(const std::string& xml) {
    struct Lector {
        std::vector<Cuadro> cuadros;
        bool enCuadro = false, enSegmento = false, conFin = false;
        std::pair<int, int> inicio, fin;
    } lector;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &lector);
    XML_SetElementHandler(
        p,
        [](void* d, const XML_Char* n, const XML_Char** a) {
            Lector& l = *static_cast<Lector*>(d);
            const std::string e = n;
            if (e == "object") {
                const std::string tipo = atributo(a, "type");
                l.enCuadro = tipo == "image" || tipo == "animation";
                if (l.enCuadro) l.cuadros.push_back(Cuadro{atributo(a, "name"), "", 0, 0, {}});
            }
            if (!l.enCuadro) return;
            Cuadro& c = l.cuadros.back();
            if (e == "data") {
                c.archivo = atributo(a, "file");
                const std::string al = atributo(a, "align"), va = atributo(a, "valign");
                c.align = al == "center" ? 1 : al == "right" ? 2 : 0;
                c.valign = va == "center" ? 1 : va == "bottom" ? 2 : 0;
            } else if (e == "frame" && c.archivo.empty()) {
                c.archivo = atributo(a, "file");
            } else if (e == "motion") {
                l.enSegmento = true;
                l.conFin = false;
            } else if (e == "coord-begin" && l.enSegmento) {
                l.inicio = punto(a);
            } else if (e == "coord-end" && l.enSegmento) {
                l.conFin = true;
                l.fin = punto(a);
            }
        },
        [](void* d, const XML_Char* n) {
            Lector& l = *static_cast<Lector*>(d);
            if (std::strcmp(n, "motion") != 0 || !l.enCuadro || !l.enSegmento) return;
            l.enSegmento = false;
            if (!l.conFin || l.fin == l.inicio) l.cuadros.back().quieto.push_back(l.inicio);
        });
    const bool ok = XML_Parse(p, xml.data(), int(xml.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(p);
    EXPECT_TRUE(ok);
    return lector.cuadros;
}

TEST_F(EscenasPackTest, EveryPictureWithWordsRestsWholeOnTheScreen) {
    // Balloons, captions, titles, names, sound words, the diary's lines,
    // clippings, photos and stamps must be read whole wherever they stand.
    const char* conPalabras[] = {"bocadillo", "rotulo", "titulo", "nombre", "fin", "linea", "recorte", "sello",
                                 "foto", "cerrado", "clac", "glup", "pam", "brum", "pii", "vs."};
    for (const Escena& e : escenas) {
        int vistos = 0;
        for (const Cuadro& c : cuadrosDe(guion(e))) {
            bool palabras = false;
            for (const char* prefijo : conPalabras) palabras = palabras || c.archivo.rfind(prefijo, 0) == 0;
            if (!palabras) continue;
            SDL_Surface* s = dibujosPack::decodificar(e.archivo, c.archivo);
            ASSERT_NE(s, nullptr) << e.archivo << "/" << c.archivo;
            const int w = s->w, h = s->h;
            SDL_FreeSurface(s);
            vistos++;
            for (const auto& punto : c.quieto) {
                const int x = punto.first - (c.align == 1 ? w / 2 : c.align == 2 ? w : 0);
                const int y = punto.second - (c.valign == 1 ? h / 2 : c.valign == 2 ? h : 0);
                EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= e.ancho && y + h <= 480)
                    << e.archivo << "/" << c.nombre << ": " << w << " x " << h << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(vistos, 2) << e.archivo << ": a scene tells its story in words";
    }
}

TEST_F(EscenasPackTest, TheDiaryStampCoversNoWords) {
    // The stamp lands after the diary is written: no pixel of it may fall on
    // the ink of a line or on the newspaper's clipping.
    for (const Escena& e : escenas) {
        if (std::string(e.archivo).rfind("diario", 0) != 0) continue;
        struct Puesto {
            std::string nombre;
            dibujosPack::Alfas a;
            int x, y;
        };
        auto puesto = [&](const Cuadro& c) {
            Puesto p{c.nombre, dibujosPack::alfas(e.archivo, c.archivo), 0, 0};
            const auto& punto = c.quieto.back();
            p.x = punto.first - (c.align == 1 ? p.a.w / 2 : c.align == 2 ? p.a.w : 0);
            p.y = punto.second - (c.valign == 1 ? p.a.h / 2 : c.valign == 2 ? p.a.h : 0);
            return p;
        };
        std::vector<Puesto> palabras;
        std::vector<Puesto> sellos;
        for (const Cuadro& c : cuadrosDe(guion(e))) {
            if (c.quieto.empty()) continue;
            if (c.archivo.rfind("sello", 0) == 0) sellos.push_back(puesto(c));
            if (c.archivo.rfind("linea", 0) == 0 || c.archivo.rfind("recorte", 0) == 0) palabras.push_back(puesto(c));
        }
        ASSERT_EQ(sellos.size(), 1u) << e.archivo;
        ASSERT_GE(palabras.size(), 6u) << e.archivo;
        const Puesto& sello = sellos[0];
        ASSERT_GT(sello.a.w, 0) << e.archivo;
        for (const Puesto& p : palabras) {
            ASSERT_GT(p.a.w, 0) << e.archivo << "/" << p.nombre;
            int tapados = 0;
            for (int y = 0; y < sello.a.h; y++)
                for (int x = 0; x < sello.a.w; x++) {
                    if (sello.a.alfa[size_t(y) * size_t(sello.a.w) + size_t(x)] == 0) continue;
                    const int px = sello.x + x - p.x, py = sello.y + y - p.y;
                    if (px < 0 || py < 0 || px >= p.a.w || py >= p.a.h) continue;
                    tapados += p.a.alfa[size_t(py) * size_t(p.a.w) + size_t(px)] != 0;
                }
            EXPECT_EQ(tapados, 0) << e.archivo << ": the stamp covers " << p.nombre;
        }
    }
}

}  // namespace
