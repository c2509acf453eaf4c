// The first minute of each mission, played by a newcomer: he taps fire and
// steps away from the nearest shot or flyer he saw a few frames ago. He
// should keep a life through it most of the time; a hero left idle still
// falls early.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "DisparosEnemigos.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Joystick.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "Mina.h"
#include "MisionReal.h"

using namespace misionReal;

namespace {

const int cicloPorMinuto = 60000 / 45;  // a frame lasts 45 ms at normal speed

// Something that kills the hero by touching him, as the newcomer sees it.
struct Amenaza {
    const Elemento* e;
    const char* clase;
    float x, y;
};

template <class C, int N>
void anotar(C* (&pool)[N], const char* clase, std::vector<Amenaza>& v) {
    for (C* e : pool)
        if (e && e->getActivo() && !e->getFantasma()) v.push_back({e, clase, e->getCentroX(), e->getCentroY()});
}

std::vector<Amenaza> amenazas(Pantalla& p) {
    std::vector<Amenaza> v;
    DisparosEnemigos* d = p.disparosEnemigos;
    anotar(d->balasEnemigo1, "balaenemigo1", v);
    anotar(d->balasEnemigo2, "balaenemigo2", v);
    anotar(d->balasEnemigo3, "balaenemigo3", v);
    anotar(d->balasRotatorias, "bala_rotatoria", v);
    anotar(d->pompasGr, "pompa_gr", v);
    anotar(d->pompasPeq, "pompa_peq", v);
    anotar(p.generalNivel1A, "generalNivel1A", v);
    anotar(p.generalNivel1B, "generalNivel1B", v);
    anotar(p.generalNivel1C, "generalNivel1C", v);
    anotar(p.generalNivel2A, "generalNivel2A", v);
    anotar(p.generalNivel2B, "generalNivel2B", v);
    anotar(p.generalNivel2C, "generalNivel2C", v);
    anotar(p.generalNivel3A, "generalNivel3A", v);
    anotar(p.generalNivel3B, "generalNivel3B", v);
    anotar(p.generalNivel3C, "generalNivel3C", v);
    anotar(p.helicopteros, "helicoptero", v);
    anotar(p.minas, "mina", v);
    return v;
}

struct Muerte {
    int ciclo;
    std::string causa;
};

// The newcomer: what he sees reaches his hands four to six frames late
// (about 200 ms; each seed makes a slightly different player). He steps
// across the path of the nearest thing within `radio` of him (guessing where
// it goes from how it moved), away from it if it hardly moves, else back
// towards his usual spot; fire is tapped, three frames down and three up.
class Novato {
public:
    Novato(Pantalla& p, bool quieto, unsigned semilla)
        : p_(p), quieto_(quieto), retardo(4 + semilla % 3), fase_(int(semilla % 6)) {}

    void operator()() {
        Jugador* j = p_.jugador;
        const int estado = j->getEstado();
        if (estado == EstadoJugador::muriendo && estadoAntes_ != EstadoJugador::muriendo)
            muertes_.push_back({p_.juego->getCiclos(), causa_});
        estadoAntes_ = estado;
        // Three lives are the two spare ones and the one in play; never a game over.
        if (p_.juego->getVidas() < 2) p_.juego->setVidas(2);

        const float hx = j->getCentroX(), hy = j->getCentroY();
        vistas_.push_back(amenazas(p_));
        causa_ = "?";
        float cerca = 1e9f;
        for (const Amenaza& a : vistas_.back()) {
            const float d = std::hypot(a.x - hx, a.y - hy);
            if (d < cerca) {
                cerca = d;
                causa_ = a.clase;
            }
        }
        if (vistas_.size() > retardo + 2) vistas_.pop_front();
        if (quieto_) return;

        float mx = 0, my = 0;
        if (vistas_.size() > retardo + 1) {
            const std::vector<Amenaza>& vista = vistas_[vistas_.size() - 1 - retardo];
            const std::vector<Amenaza>& previa = vistas_[vistas_.size() - 2 - retardo];
            float mejor = radio;
            for (const Amenaza& a : vista) {
                float vx = 0, vy = 0;
                for (const Amenaza& b : previa)
                    if (b.e == a.e) {
                        vx = a.x - b.x;
                        vy = a.y - b.y;
                    }
                // Where he guesses it is now and a few frames on.
                const float ax = a.x + vx * (retardo + 3), ay = a.y + vy * (retardo + 3);
                const float d = std::hypot(ax - hx, ay - hy);
                if (d >= mejor) continue;
                mejor = d;
                mx = hx - ax;
                my = hy - ay;
                // Something flying at him: step across its path, to the side
                // he already stands on, rather than back off along it.
                const float v = std::hypot(vx, vy);
                if (v > 1) {
                    float lado = (hx - a.x) * vy - (hy - a.y) * vx;
                    if (std::fabs(lado) < 1) lado = hx < 260 ? -vy : vy;
                    mx = lado > 0 ? vy : -vy;
                    my = lado > 0 ? -vx : vx;
                }
            }
        }
        int ejeX = 0, ejeY = 0;
        if (mx != 0 || my != 0) {
            ejeX = std::fabs(mx) > 4 ? (mx > 0 ? 1 : -1) : 0;
            ejeY = std::fabs(my) > 4 ? (my > 0 ? 1 : -1) : 0;
        } else {
            // Back to the middle of the lower half.
            ejeX = hx < 230 ? 1 : hx > 290 ? -1 : 0;
            ejeY = hy < 360 ? 1 : hy > 420 ? -1 : 0;
        }
        p_.joystick->ejesSimulados[0] = Sint16(ejeX * 20000);
        p_.joystick->ejesSimulados[1] = Sint16(ejeY * 20000);
        const bool disparar = ((p_.juego->getCiclos() + fase_) / 3) % 2 == 0;
        p_.joystick->botonesSimulados = disparar ? 1u << BotonJoystick::botonDisparo : 0;
    }

    const std::vector<Muerte>& muertes() const { return muertes_; }

private:
    static constexpr float radio = 70;

    Pantalla& p_;
    bool quieto_;
    const size_t retardo;
    const int fase_;
    int estadoAntes_ = EstadoJugador::entrando;
    std::deque<std::vector<Amenaza>> vistas_;
    std::string causa_ = "?";
    std::vector<Muerte> muertes_;
};

// Where a run starts: a mission's first frame, or the frame and map zone a
// mission code starts at.
struct Salida {
    const char* nombre;
    int nivel;
    int ciclo;
    int zona;
};

const Salida salidas[] = {
    {"mision1", 1, 0, -1},
    {"mision2", 2, 0, -1},
    {"mision3", 3, 0, -1},
    {"cabalgata", 3, 2080, 8},
};
const unsigned semillas[] = {1998, 7, 404};

class PrimerMinutoTest : public MisionRealTest {
protected:
    // The mission started as the menu's code screen starts it.
    void empezar(const Salida& s, unsigned semilla) {
        crearPantalla(semilla);
        empezarMision(s.nivel);
        if (s.ciclo > 0) {
            p->juego->setCiclos(s.ciclo);
            p->getMapa()->iniciar(s.zona);
            p->entradaJugador();
        }
    }

    // The deaths of the first minute from `s`; the frame each one shows is
    // saved when ZAMBOMELON_FOTOGRAMAS names a folder.
    std::vector<Muerte> jugar(const Salida& s, unsigned semilla, bool quieto) {
        empezar(s, semilla);
        Novato novato(*p, quieto, semilla);
        jugarHasta(s.ciclo + cicloPorMinuto, [&] {
            const size_t antes = novato.muertes().size();
            novato();
            if (novato.muertes().size() > antes)
                guardarFotograma(std::string("primer_minuto_") + s.nombre + (quieto ? "_quieto_" : "_novato_") +
                                 std::to_string(semilla) + "_" +
                                 std::to_string(novato.muertes().back().ciclo));
        });
        std::vector<Muerte> m = novato.muertes();
        std::printf("%s semilla %u %s:", s.nombre, semilla, quieto ? "quieto" : "novato");
        for (const Muerte& x : m) std::printf(" %.1fs(%d %s)", (x.ciclo - s.ciclo) * 0.045, x.ciclo, x.causa.c_str());
        std::printf("\n");
        return m;
    }
};

// A measurement run of a minute and a half of play per start and seed, too
// long for every build: run it with --gtest_also_run_disabled_tests when
// the first minute's rows or hit areas change.
TEST_F(PrimerMinutoTest, DISABLED_ANewcomerKeepsALifeThroughTheFirstMinuteMostOfTheTime) {
    for (const Salida& s : salidas) {
        int sobreviven = 0;
        for (unsigned semilla : semillas) {
            TearDown();
            SetUp();
            if (jugar(s, semilla, false).size() < 3) sobreviven++;
        }
        EXPECT_GE(sobreviven, 2) << s.nombre;
    }
}

TEST_F(PrimerMinutoTest, AnIdleHeroStillFallsEarly) {
    for (const Salida& s : salidas) {
        const std::vector<Muerte> m = jugar(s, 1998, true);
        ASSERT_FALSE(m.empty()) << s.nombre;
        EXPECT_LT(m[0].ciclo - s.ciclo, cicloPorMinuto / 2) << s.nombre;
        TearDown();
        SetUp();
    }
}

}  // namespace
