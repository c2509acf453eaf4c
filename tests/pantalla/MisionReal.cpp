/*
 * Runs missions with the real data pack, as a test fixture and an automatic player. SetUp makes
 * working folders, links the data directory into them as "data" and enters them. crearPantalla
 * writes an options file, builds the screen at 32 bits with a seeded random generator and does the
 * common load. empezarMision then loads a level and puts the screen into play, and jugarHasta
 * plays frames until a given cycle or the end of the mission. JugadorAutomatico, called once a
 * frame, restores lost lives and steers the simulated joystick away from projected danger toward a
 * target. TearDown frees the screen, quits SDL and removes the folders.
 */
#include "MisionReal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AutoMarino.h"
#include "Configuracion.h"
#include "Construcciones.h"
#include "DisparosEnemigos.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Joystick.h"
#include "Juego.h"
#include "Jugador.h"
#include "Marinos.h"
#include "Mina.h"

using namespace ayudas;

namespace misionReal {

void MisionRealTest::SetUp() {
    carpetas_.reset(new CarpetasDeJuego());
    ASSERT_EQ(symlink(DATA_DIR, (carpetas_->trabajo() + "/data").c_str()), 0);
    carpetas_->entrar();
}

void MisionRealTest::TearDown() {
    // The teardown runs in the reverse of the setup: the screen first, then SDL, then the folders
    // it worked in.
    delete p;
    p = nullptr;
    SDL_Quit();
    carpetas_.reset();
}

void MisionRealTest::crearPantalla(unsigned semilla) {
    // 32 bits: what the depth changes is tested elsewhere, and alpha blits
    // onto a 24-bit screen take several times longer.
    const std::string usuario = std::string(std::getenv("HOME")) + "/.zambomelon";
    // The mkdir result is ignored, so an existing folder is fine.
    mkdir(usuario.c_str(), 0700);
    escribir(usuario + "/opciones.dat", "vol_musica:2\nvol_sonido:2\nace_hardware:1\nvel_juego:1\nfullscreen:0\nbpp:" +
                                            std::to_string(ProfundidadColor::bpp32) + "\n");
    salidaCarga = salidaDe([&] {
        p = new Pantalla();
        if (!p->screen) return;
        p->setVelocidadJuego(0);
        // Seeded before the common load, which places the weather and the
        // pick-ups at random: runs repeat exactly.
        std::srand(semilla);
        p->empezarBucle();
        p->initElementosComunes();
    });
    ASSERT_NE(p->screen, nullptr) << salidaCarga;
    ASSERT_EQ(p->screen->format->BitsPerPixel, 32);
    // Events left over from the load are emptied so they don't reach the first pass.
    p->estado = EstadoPantalla::enOpciones;
    comun::vaciarEventos();
}

void MisionRealTest::empezarMision(int nivel) {
    // The screen is created on first use with the default seed.
    if (!p) crearPantalla();
    salidaDe([&] {
        saltarAnimacion();
        p->initSpriteNivel(nivel);
        p->iniciarPantalla();
        p->iniciarJuego();
        // One continue and no zone passed give the same start as a mission chosen from the menu.
        p->juego->establecerContinue();
        p->juego->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
        p->empezarMusicaFase();
    });
    p->estado = EstadoPantalla::enJuego;
    comun::vaciarEventos();
}

void MisionRealTest::jugarHasta(int ciclo, const std::function<void()>& antes) {
    salidaDe([&] {
        // The loop stops at the given cycle or when getFinal turns nonzero, whichever comes first.
        // antes runs before each Escena, so it sees the state of the frame about to be played.
        while (p->juego->getCiclos() < ciclo && p->getFinal() == 0) {
            if (antes) antes();
            p->Escena();
        }
    });
}

void MisionRealTest::guardarFotograma(const std::string& nombre) {
    // Only the variable name and the screen are passed on; whether a file is written is up to
    // guardarSiSePide.
    guardarSiSePide("ZAMBOMELON_FOTOGRAMAS", p->screen, nombre);
}

void saltarAnimacion() { comun::pulsarTecla(SDLK_ESCAPE); }

namespace {

// Gathers the non-null active members of a fixed pool, with N taken from the array so each pool is
// walked at its own size.
template <class C, int N>
void objetivos(C* (&pool)[N], std::vector<Elemento*>& v) {
    for (C* e : pool)
        if (e && e->getActivo()) v.push_back(e);
}

}  // namespace

JugadorAutomatico::JugadorAutomatico(Pantalla& p) : p_(p) { p_.juego->setVidas(5); }

// How close the shots and enemies come, over the next frames, to the hero
// moved by (mx, my) steps each frame.
float JugadorAutomatico::peligro(int mx, int my, const std::vector<Elemento*>& enemigos) {
    Jugador* j = p_.jugador;
    const float cx = j->getX() + j->getAncho() / 2, cy = j->getY() + j->getAlto() / 2;
    float total = 0;
    auto sumar = [&](float ex, float ey, float dx, float dy, float radio) {
        // The target cell is projected 1 to 10 frames ahead. The hero moves 8 px a frame for at
        // most 4 frames and is clamped to x 20 to 500 and y 240 to 450. Each hit adds (radio - d)
        // / t, so near frames weigh more: a shot 10 px off at t = 2 with radius 40 adds 15.
        for (int t = 1; t <= 10; t++) {
            const float hx = std::min(std::max(cx + mx * 8.0f * std::min(t, 4), 20.0f), 500.0f);
            const float hy = std::min(std::max(cy + my * 8.0f * std::min(t, 4), 240.0f), 450.0f);
            const float d = std::hypot(ex + dx * t - hx, ey + dy * t - hy);
            if (d < radio) total += (radio - d) / t;
        }
    };
    DisparosEnemigos* d = p_.disparosEnemigos;
    for (Elemento* const* pool : {d->balasEnemigo1, d->balasEnemigo2, d->balasEnemigo3})
        for (int i = 0; i < 40; i++)
            if (pool[i] && pool[i]->getActivo())
                sumar(pool[i]->getCentroX(), pool[i]->getCentroY(), pool[i]->dx, pool[i]->dy, 40);
    for (Elemento* b : d->balasRotatorias)
        if (b && b->getActivo()) sumar(b->getCentroX(), b->getCentroY(), b->dx, b->dy, 40);
    // Enemies are taken as standing still, with a wider radius than shots.
    for (Elemento* e : enemigos) sumar(e->getCentroX(), e->getCentroY(), 0, 0, 70);
    return total;
}

void JugadorAutomatico::operator()() {
    // Each life below five logs the current cycle as a death: with 3 lives two entries are added.
    // The lives are then put back to five.
    for (int v = p_.juego->getVidas(); v < 5; v++) muertes_.push_back(p_.juego->getCiclos());
    if (p_.juego->getVidas() < 5) p_.juego->setVidas(5);
    std::vector<Elemento*> v;
    objetivos(p_.generalNivel1A, v);
    objetivos(p_.generalNivel1B, v);
    objetivos(p_.generalNivel1C, v);
    objetivos(p_.generalNivel2A, v);
    objetivos(p_.generalNivel2B, v);
    objetivos(p_.generalNivel3A, v);
    objetivos(p_.generalNivel3B, v);
    objetivos(p_.marinosA, v);
    objetivos(p_.autoMarinos, v);
    objetivos(p_.construccionesA, v);
    objetivos(p_.minas, v);
    // Under the lowest enemy above him, unless that is where the danger is.
    const float yo = p_.jugador->getX() + p_.jugador->getAncho() / 2;
    Elemento* objetivo = nullptr;
    // The target is the lowest on-screen enemy at least 60 px above the hero's top.
    for (Elemento* e : v)
        if (e->getY() > 0 && e->getY() < p_.jugador->getY() - 60 && (!objetivo || e->getY() > objetivo->getY()))
            objetivo = e;
    const float destino = objetivo ? objetivo->getCentroX() : 260;
    int mejorX = 0, mejorY = 0;
    float menor = 1e9f;
    for (int my = -1; my <= 1; my++)
        for (int mx = -1; mx <= 1; mx++) {
            const float x = yo + mx * 32;
            // The cost is danger times 10, plus the distance to the target over 40, plus 0.3 for
            // any vertical move. For a target 100 px to the right with no danger, moving right
            // costs 1.7 and staying costs 2.5. Because of the strict <, ties keep the first move
            // tried.
            const float coste = peligro(mx, my, v) * 10 + std::fabs(destino - x) / 40 + (my != 0 ? 0.3f : 0);
            if (coste < menor) {
                menor = coste;
                mejorX = mx;
                mejorY = my;
            }
        }
    // The axis values are -20000, 0 or 20000.
    p_.joystick->ejesSimulados[0] = Sint16(mejorX * 20000);
    p_.joystick->ejesSimulados[1] = Sint16(mejorY * 20000);
    // Bursts: held, then let go for a frame.
    const bool disparar = p_.juego->getCiclos() % 12 != 0;
    p_.joystick->botonesSimulados = disparar ? 1u << BotonJoystick::botonDisparo : 0;
}

}  // namespace misionReal
