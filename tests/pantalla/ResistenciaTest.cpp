// A soak: the real game played through its main loop with random keys, leg
// after leg, across the missions. Each leg starts in the menu ("Jugar", the
// how-to-play or a mission code), is played for a random number of frames,
// and is left by the quit question, unless the game ends it first (the last
// diary, the how-to-play's end, a game over). Boss fights are fought at
// random for a while and then brought down through the bosses' own hits.
// Every mission keeps what it holds when it starts from the warm-up on.
//
// ZAMBOMELON_RESISTENCIA sets the gameplay frames (a few thousand by
// default); scripts/resistencia.sh runs it long, under the sanitizers and
// in a plain build, where the resident size is checked too.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Joystick.h"
#include "comun/Memoria.h"
#include "Juego.h"
#include "PartidaCompleta.h"

namespace {

using conductor::Mision;

using comun::MiB;

long framesPedidos() {
    const char* v = std::getenv("ZAMBOMELON_RESISTENCIA");
    const long n = v ? std::atol(v) : 0;
    return n > 0 ? n : 6000;
}

// Random keys for the hero: arrows and fire held and let go, now and then a
// power, a choice of power, the pause, the power selection, a call
// answered or the quit question. Nothing while the versus or the diary
// plays: they take any key as their end, and P as their pause.
class EntradaAzar {
public:
    EntradaAzar(Pantalla& p, conductor::ConductorPartida& c, unsigned semilla) : p_(p), c_(c), azar_(semilla) {}

    void operator()() {
        if (mortal && !vidaQuitada_) p_.juego->setVidas(0);
        vidaQuitada_ = mortal;
        if (!mortal && p_.juego->getVidas() < 2) p_.juego->setVidas(4);
        Uint8* teclas = SDL_GetKeyState(nullptr);
        for (SDLKey k : {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_x, SDLK_z, SDLK_LALT}) teclas[k] = 0;
        if (c_.enAnimacion()) return;
        for (SDLKey k : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT})
            if (dado(8)) teclas[k] = !teclas[k];
        if (dado(10)) teclas[SDLK_LCTRL] = !teclas[SDLK_LCTRL];
        if (dado(150)) teclas[SDLK_LALT] = 1;
        if (dado(200)) teclas[SDLK_1 + azar_() % 4] = 1;
        if (dado(250)) teclas[dado(2) ? SDLK_x : SDLK_z] = 1;
        p_.joystick->botonesSimulados = dado(40) ? 1u << (azar_() % 4) : 0;
        if (dado(700)) comun::pulsarTecla(SDLK_p);
        if (dado(500)) comun::pulsarTecla(SDLK_RSHIFT);
        if (dado(300)) comun::pulsarTecla(SDLK_SPACE);
        if (dado(3000)) comun::pulsarTecla(SDLK_ESCAPE);
    }

    void soltar() {
        Uint8* teclas = SDL_GetKeyState(nullptr);
        for (SDLKey k : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_LCTRL, SDLK_LALT, SDLK_1, SDLK_2, SDLK_3,
                         SDLK_4, SDLK_x, SDLK_z})
            teclas[k] = 0;
        p_.joystick->botonesSimulados = 0;
    }

    bool dado(int caras) { return azar_() % unsigned(caras) == 0; }
    unsigned entre(unsigned a, unsigned b) { return a + azar_() % (b - a + 1); }

    // Whether the hero plays this leg on his last life.
    bool mortal = false;

private:
    Pantalla& p_;
    conductor::ConductorPartida& c_;
    std::mt19937 azar_;
    bool vidaQuitada_ = false;
};

// How the legs begin, in turn: the codes just before the bosses first, so
// that a short run soon has every mission loaded and then starts each again.
const char* const inicios[] = {"cangrejo", "ventosas", "olimpicos", "Jugar", "chirigota", "astillero",
                               "Cómo jugar", "nubes", "vela", "cabalgata"};

class ResistenciaTest : public conductor::PartidaMedidaTest {};

TEST_F(ResistenciaTest, RandomPlayAcrossTheMissionsNeitherFailsNorGrows) {
    const long objetivo = framesPedidos();
    // Legs long enough in a long run to play whole missions into the next.
    const unsigned tramoMaximo = unsigned(std::max(900L, objetivo / 12));
    const long calentamiento = objetivo / 5;
    ASSERT_NO_FATAL_FAILURE(empezarPartida(2024));
    conductor::ConductorPartida& c = *this->c;
    c.saltarAnimaciones = true;
    c.ciclosCombate = 100;
    EntradaAzar entrada(*p, c, 2024);
    c.jugar = [&] { entrada(); };

    // The resident size at each mission's start, read once the allocator
    // has given its free pages back: what the game holds there, not what
    // the allocator happened to keep of what play freed before.
    std::vector<long> residenteAlEmpezar;
    auto medirInicios = [&] {
        while (residenteAlEmpezar.size() < c.misiones().size()) {
            malloc_trim(0);
            residenteAlEmpezar.push_back(conductor::memoriaResidente());
        }
    };

    const auto t0 = std::chrono::steady_clock::now();
    long pasadas = 0, tramos = 0, finTramo = 0;
    while (c.pasadasDeJuego() < objetivo) {
        ASSERT_FALSE(p->getSalir()) << "the game quit";
        ASSERT_LT(++pasadas, 3 * objetivo + 20000) << "stuck in state " << p->estado;
        if (p->estado == EstadoPantalla::enOpciones) {
            entrada.soltar();
            c.salirAlMenu = false;
            entrada.mortal = tramos % 4 == 3;
            finTramo = c.pasadasDeJuego() + entrada.entre(400, tramoMaximo);
            tramos++;
            const char* inicio = inicios[size_t(tramos - 1) % (sizeof inicios / sizeof inicios[0])];
            if (!std::strcmp(inicio, "Jugar"))
                c.elegirEnMenu(0);
            else if (!std::strcmp(inicio, "Cómo jugar"))
                c.elegirEnMenu(5);
            else
                c.introducirClave(inicio);
            ASSERT_NE(p->estado, EstadoPantalla::enOpciones) << "the menu started nothing";
            medirInicios();
            continue;
        }
        // The leg ends by the quit question; Escape after a boss's defeat
        // would start the next mission instead.
        if (c.pasadasDeJuego() >= finTramo && p->estado == EstadoPantalla::enJuego && p->getSalirFase() <= 0 &&
            !c.enAnimacion() && !c.salirAlMenu) {
            c.salirAlMenu = true;
            comun::pulsarTecla(SDLK_ESCAPE);
        }
        c.pasada();
        medirInicios();
    }
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const long residenteFinal = conductor::memoriaResidente();
    EXPECT_EQ(c.salida(), "") << "no picture, sound or script failed to load";

    // The warm-up lasts a fifth of the run, and until every mission has
    // been played to its boss's defeat once.
    const std::vector<Mision>& ms = c.misiones();
    size_t tras = 0;
    std::set<int> vencidas;
    for (; tras < ms.size(); tras++) {
        if (vencidas.size() == 3 && ms[tras].inicio >= calentamiento) break;
        if (ms[tras].salirFase > 0) vencidas.insert(ms[tras].nivel);
    }
    long picoCalentamiento = 0, pico = 0;
    for (size_t i = 0; i < ms.size(); i++)
        (i < tras ? picoCalentamiento : pico) = std::max(i < tras ? picoCalentamiento : pico, ms[i].residenteMaximo);

    // Each mission as it starts after the warm-up holds the pictures, the
    // heap and the resident memory it held the first time.
    ASSERT_EQ(residenteAlEmpezar.size(), ms.size());
    std::map<int, size_t> primera;
    long crecimiento = 0, crecimientoResidente = 0;
    int comparadas = 0;
    for (size_t i = tras; i < ms.size(); i++) {
        const Mision& m = ms[i];
        if (!primera.count(m.nivel)) {
            primera[m.nivel] = i;
            continue;
        }
        const size_t b = primera[m.nivel];
        comparadas++;
        EXPECT_EQ(m.superficies, ms[b].superficies) << "mission " << m.nivel << " after " << m.inicio << " frames";
        crecimiento = std::max(crecimiento, m.enUso - ms[b].enUso);
        crecimientoResidente = std::max(crecimientoResidente, residenteAlEmpezar[i] - residenteAlEmpezar[b]);
    }
    EXPECT_LT(crecimiento, long(5 * MiB));
    // The sanitizer's quarantine keeps freed blocks resident and lets them
    // go in its own time: only without it does the resident size tell.
    if (!conductor::conSanitizador) {
        EXPECT_LT(crecimientoResidente, 5000000L) << "resident memory at a mission's start grew after the warm-up";
    }

    std::printf("%ld fotogramas de juego en %ld pasadas, %ld tramos, %zu misiones, %.1f s\n", c.pasadasDeJuego(),
                pasadas, tramos, c.misiones().size(), segundos);
    namespace E = EstadoPantalla;
    std::printf("pausas %d, selección de poder %d, llamadas %d, salir %d, fin de partida %d, continuar %d, "
                "récord %d\n",
                c.entradasEn(E::enPausa), c.entradasEn(E::enSel_Poder), c.entradasEn(E::enIntercom),
                c.entradasEn(E::enSalirPartida), c.entradasEn(E::enFinPartida), c.entradasEn(E::enGameOver),
                c.entradasEn(E::enRecord));
    std::string recorrido;
    for (const Mision& m : c.misiones())
        recorrido += " " + std::to_string(m.nivel) + (m.salirFase > 0 ? "*" : "") + "@" + std::to_string(m.inicio);
    std::printf("misiones (* jefe vencido):%s\n", recorrido.c_str());
    std::printf("calentamiento: %ld fotogramas, %zu misiones\n", tras < ms.size() ? ms[tras].inicio : -1L, tras);
    std::printf("memoria residente: %.1f MiB como mucho en el calentamiento, %.1f MiB como mucho después; "
                "%.1f MiB al final\n",
                picoCalentamiento / MiB, pico / MiB, residenteFinal / MiB);
    std::printf("memoria residente: crece %.2f MB al empezar una misión tras el calentamiento%s\n",
                crecimientoResidente / 1e6,
                conductor::conSanitizador ? " (con la cuarentena del sanitizador: no cuenta)" : "");
    for (const auto& [nivel, b] : primera) {
        long menor = residenteAlEmpezar[b], mayor = menor, ultima = menor;
        for (size_t i = tras; i < ms.size(); i++)
            if (ms[i].nivel == nivel) {
                menor = std::min(menor, residenteAlEmpezar[i]);
                mayor = std::max(mayor, residenteAlEmpezar[i]);
                ultima = residenteAlEmpezar[i];
            }
        std::printf("residente al empezar la misión %d tras el calentamiento, sin páginas libres: %.1f MiB la "
                    "primera vez, %.1f la última, entre %.1f y %.1f\n",
                    nivel, residenteAlEmpezar[b] / MiB, ultima / MiB, menor / MiB, mayor / MiB);
    }
    std::printf("montón en uso al empezar cada misión: crece como mucho %.2f MiB en %d comparaciones\n",
                crecimiento / MiB, comparadas);
}

}  // namespace
