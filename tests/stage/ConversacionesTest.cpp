// The data pack's radio conversations as the intercom calls them: each shows
// the caller whose portrait the HUD shows, lasts 8 to 25 seconds at the
// default tick, and every text it writes fits inside the speech box.
// With ZAMBOMELON_CAPTURAS set, a frame of every speech is saved there.
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Apoyo.h"
#include "Configuracion.h"
#include "Intercom.h"
#include "SDL_Animation.h"

using namespace escenario;
using namespace PersonajeIntercom;

namespace {

// fase -1 is the how-to-play call.
struct Llamada {
    int fase, conversacion, variante;
};

// Three phases times two conversations times three variants gives 18 calls, plus one phase-0 call
// per random conversation, plus the how-to-play call.
std::vector<Llamada> todasLasLlamadas() {
    std::vector<Llamada> l;
    for (int f = 1; f <= 3; f++)
        for (int c = 1; c <= 2; c++)
            for (int v = 0; v < 3; v++) l.push_back({f, c, v});
    for (int c = 0; c < Intercom::numAleatorias; c++) l.push_back({0, c, 0});
    l.push_back({-1, 0, 0});
    return l;
}

// The picture names of each caller, as the HUD portraits name them.
const char* prefijo(int personaje) {
    // An empty prefix marks a caller without a portrait. The first test fails any call whose
    // caller maps to it.
    switch (personaje) {
        case personajeChano: return "chano";
        case personajeMelindro: return "melindro";
        case personajeMadre: return "madre";
        case personajeSuperman: return "superman";
        default: return "";
    }
}

// A text object of a script, where its first segment puts it.
struct Texto {
    // align and valign are 0 for left or top, 1 for center, and 2 for right or bottom. inicio and
    // fin stay -1 when the first segment has no cycle.
    std::string nombre, texto, fuente;
    int tam = 0, separacion = 0, align = 0, valign = 0;
    int x = 0, y = 0, inicio = -1, fin = -1;
};

// Parser state carried between expat callbacks. enTexto marks a text object, primerSegmento stays
// true until the object's first motion ends, and enSegmento is true only inside that first motion.
struct Lector {
    std::vector<Texto> textos;
    bool enTexto = false, primerSegmento = true, enSegmento = false;
};

// Expat passes attributes as name and value pairs ending in null. A missing name gives porDefecto,
// and a value that is not a number gives 0 through atoi.
int numero(const char** a, const char* clave, int porDefecto) {
    for (int i = 0; a[i]; i += 2)
        if (std::string(a[i]) == clave) return std::atoi(a[i + 1]);
    return porDefecto;
}

std::string texto(const char** a, const char* clave) {
    for (int i = 0; a[i]; i += 2)
        if (std::string(a[i]) == clave) return a[i + 1];
    return "";
}

// For example, ancla("center", "center", "right") gives 1 and ancla("right", "center", "right")
// gives 2. Any other value gives 0.
int ancla(const std::string& v, const char* centro, const char* fin) { return v == centro ? 1 : v == fin ? 2 : 0; }

// The whole script is parsed in one call marked final. Only the first motion's cycle and start
// point are kept, so each Texto holds where and when its text first appears. On a parse error the
// test is marked failed, and the texts read so far are still returned.
std::vector<Texto> textosDe(const std::string& guion) {
    Lector lector;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &lector);
    XML_SetElementHandler(
        p,
        [](void* d, const XML_Char* n, const XML_Char** a) {
            Lector& l = *static_cast<Lector*>(d);
            const std::string e = n;
            // A new object resets primerSegmento. A non-text object clears enTexto, so its
            // children are ignored and textos.back() is reached only after a text was added.
            if (e == "object") {
                l.enTexto = texto(a, "type") == "text";
                l.primerSegmento = true;
                if (l.enTexto) {
                    l.textos.emplace_back();
                    l.textos.back().nombre = texto(a, "name");
                }
            }
            if (!l.enTexto) return;
            Texto& t = l.textos.back();
            if (e == "data") {
                t.texto = texto(a, "text");
                t.fuente = texto(a, "font-ttf");
                t.tam = numero(a, "font-size", 0);
                t.separacion = numero(a, "separate-line", 0);
                t.align = ancla(texto(a, "align"), "center", "right");
                t.valign = ancla(texto(a, "valign"), "center", "bottom");
            } else if (e == "motion") {
                l.enSegmento = l.primerSegmento;
            } else if (e == "cycle" && l.enSegmento) {
                t.inicio = numero(a, "begin", -1);
                t.fin = numero(a, "end", -1);
            } else if (e == "coord-begin" && l.enSegmento) {
                t.x = numero(a, "x", 0);
                t.y = numero(a, "y", 0);
            }
        },
        [](void* d, const XML_Char* n) {
            Lector& l = *static_cast<Lector*>(d);
            // When the first motion closes, later motions can no longer overwrite the start cycle
            // or position.
            if (std::string(n) == "motion" && l.enSegmento) {
                l.enSegmento = false;
                l.primerSegmento = false;
            }
        });
    const bool ok = XML_Parse(p, guion.data(), int(guion.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(p);
    EXPECT_TRUE(ok);
    return lector.textos;
}

class ConversacionesTest : public EscenarioTest {
protected:
    // The mixer is open, as it is in the game, so that the scripts' sounds load.
    void SetUp() override {
        EscenarioTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 4096), 0) << Mix_GetError();
        enlazar({"conversaciones.zc", "intercom.zim", "verabd.zttf", "toontime.zttf", "gilgon__.zttf", "kmkdspb_.zttf"});
        intercom.setScreen(pantalla);
        // Seeding std::rand makes any picks drawn from it the same on every run.
        std::srand(11);
    }
    void TearDown() override {
        delete intercom.animacion;
        intercom.animacion = nullptr;
        Mix_CloseAudio();
        EscenarioTest::TearDown();
    }

    // Opens the call as a mission does, so that the intercom itself picks
    // the caller; the variant is drawn until it is the one asked for.
    std::string llamar(const Llamada& l) {
        // The how-to-play call has its own opener and always uses the same entry.
        if (l.fase < 0) {
            intercom.abrirIntercomComoJugar(nullptr);
            return "comojugar.zxml";
        }
        // The variant is drawn up to 500 times. Phase-0 calls stop after the first open, since
        // their variant is not compared.
        for (int k = 0; k < 500; k++) {
            intercom.abrirIntercom(l.fase, l.conversacion, nullptr);
            if (l.fase == 0 || intercom.variante == l.variante) break;
        }
        EXPECT_TRUE(l.fase == 0 || intercom.variante == l.variante);
        return intercom.getEntradaConversacion();
    }

    void cargar(const Llamada& l) {
        if (l.fase < 0) intercom.cargarAnimacionComoJugar();
        else intercom.cargarAnimacion();
    }

    static std::string guion(const std::string& entrada) {
        // The archive path is relative; the fixture's working folder is the scratch folder, whose
        // data/ links the pack.
        return Intercom::BufferFromRar("data/conversaciones.zc", entrada.c_str());
    }

    Configuracion configuracion;  // the defaults, in memory
    Intercom intercom{&configuracion};
};

TEST_F(ConversacionesTest, EveryCallShowsTheCallerOfTheHud) {
    const int llamantes[] = {personajeChano, personajeMelindro, personajeMadre, personajeSuperman};
    for (const Llamada& l : todasLasLlamadas()) {
        const std::string entrada = llamar(l);
        const std::string g = guion(entrada);
        ASSERT_FALSE(g.empty()) << entrada;
        const std::string quien = prefijo(intercom.getPersonajeIntercom());
        ASSERT_FALSE(quien.empty()) << entrada;
        // The caller's bust and name ribbon, and no other caller's.
        for (int p : llamantes) {
            const std::string otro = prefijo(p);
            const bool esperado = otro == quien;
            // The quotes around each name keep a longer name containing it from matching.
            EXPECT_EQ(g.find("\"" + otro + "_b0.zimp\"") != std::string::npos, esperado) << entrada << ": " << otro;
            EXPECT_EQ(g.find("\"cartela_" + otro + ".zimp\"") != std::string::npos, esperado) << entrada << ": " << otro;
        }
        EXPECT_NE(g.find("\"heroe_b0.zimp\""), std::string::npos) << entrada << ": the hero answers";
    }
}

TEST_F(ConversacionesTest, EveryCallLastsEightToTwentyFiveSecondsAtTheDefaultTick) {
    // At 45 ms a cycle, 8 seconds needs at least 178 cycles (177 x 45 = 7965), and 25 seconds
    // allows at most 555 (555 x 45 = 24975).
    const int tick = 45;  // ms, the default game speed
    for (const Llamada& l : todasLasLlamadas()) {
        const std::string entrada = llamar(l);
        std::vector<int> fotos;
        for (const Texto& t : textosDe(guion(entrada)))
            if (t.inicio >= 0 && t.nombre != "pista") fotos.push_back((t.inicio + t.fin) / 2);
        EXPECT_GE(fotos.size(), 4u) << entrada << ": an exchange, not a message";
        const std::string salida = ayudas::salidaDe([&] { cargar(l); });
        EXPECT_EQ(salida, "") << entrada;
        int ciclos = 0;
        bool fin = false;
        // The 2000-cycle cap makes a script that never ends fail instead of hanging. A return of 1
        // from dibujarAnimacion marks the end.
        while (!fin && ciclos < 2000) {
            fin = intercom.dibujarAnimacion() == 1;
            if (std::find(fotos.begin(), fotos.end(), ciclos) != fotos.end())
                capturar("conversacion_" + entrada.substr(0, entrada.size() - 5) + "_" + std::to_string(ciclos));
            ciclos++;
        }
        ASSERT_TRUE(fin) << entrada << " does not end by itself";
        EXPECT_GE(ciclos * tick, 8000) << entrada;
        EXPECT_LE(ciclos * tick, 25000) << entrada;
        intercom.cerrarIntercom(nullptr);
    }
}

// The first cycle already shows the caller's place and the hero: a call
// does not open on a screen of one colour.
TEST_F(ConversacionesTest, EveryCallShowsItsPicturesFromItsFirstCycle) {
    for (const Llamada& l : todasLasLlamadas()) {
        const std::string entrada = llamar(l);
        ayudas::salidaDe([&] { cargar(l); });
        limpiar();
        intercom.dibujarAnimacion();
        // The screen is cleared to black first, so a first cycle that drew nothing would be one
        // colour, a fraction of 1.0. The most common colour must cover less than 75%.
        EXPECT_LT(ayudas::colorMayor(pantalla, 640, 480), 0.75) << entrada;
        intercom.cerrarIntercom(nullptr);
    }
}

TEST_F(ConversacionesTest, EveryTextFitsInsideTheSpeechBox) {
    // The box of the page is drawn at (14, 318), 612 x 150, with a 5-pixel
    // border; a speech is at most three lines.
    const SDL_Rect dentro = {19, 323, 602, 140};
    for (const Llamada& l : todasLasLlamadas()) {
        const std::string entrada = llamar(l);
        const std::vector<Texto> textos = textosDe(guion(entrada));
        ASSERT_FALSE(textos.empty()) << entrada;
        for (const Texto& t : textos) {
            const std::string quien = entrada + "/" + t.nombre;
            // "$fuente$" in a script stands for the default font, measured here with verabd.zttf.
            std::string fuente = t.fuente == "$fuente$" ? "data/verabd.zttf" : t.fuente;
            TTF_Font* f = TTF_OpenFont(fuente.c_str(), t.tam);
            ASSERT_NE(f, nullptr) << quien << ": " << fuente;
            int ancho = 0, lineas = 0;
            size_t p = 0;
            // The text is split on '|'. When no '|' is left, q clamps to the end, so the last
            // piece is measured too. An empty piece, such as a trailing '|', is neither measured
            // nor counted as a line.
            while (p <= t.texto.size()) {
                size_t q = std::min(t.texto.find('|', p), t.texto.size());
                if (q > p) {
                    int w = 0, h = 0;
                    TTF_SizeUTF8(f, t.texto.substr(p, q - p).c_str(), &w, &h);
                    ancho = std::max(ancho, w);
                    lineas++;
                }
                p = q + 1;
            }
            // One line is just the font height. Several lines each add the separation; for
            // example, three lines of height 20 with separation 4 give 72.
            const int alto = lineas == 1 ? TTF_FontHeight(f) : lineas * (TTF_FontHeight(f) + t.separacion);
            TTF_CloseFont(f);
            EXPECT_LE(lineas, 3) << quien;
            // The anchor moves the left edge back by half the width when centred, or by the whole
            // width when right-aligned.
            const int x = t.x - (t.align == 1 ? ancho / 2 : t.align == 2 ? ancho : 0);
            const int y = t.y - (t.valign == 1 ? alto / 2 : t.valign == 2 ? alto : 0);
            EXPECT_TRUE(x >= dentro.x && y >= dentro.y && x + ancho <= dentro.x + dentro.w &&
                        y + alto <= dentro.y + dentro.h)
                << quien << ": " << ancho << " x " << alto << " at " << x << ", " << y << ": \"" << t.texto << "\"";
        }
    }
}

}  // namespace
