/*
 * Keeps the enemy shot pools and fires patterns into them. Each of the six kinds owns a fixed pool
 * of sprites sharing one set of pictures. A pattern number picks a shape (fixed directions,
 * turret, aimed, double vertical, target point or a five-shot burst) plus optional delayed
 * follow-ups. Follow-ups are stored with an absolute cycle and released by moverDisparo, which
 * bumps the counter, fires due records, then moves, animates and draws each active shot. Collision
 * walks visit the pools in fixed orders: the hero check stops at the first hit, and a hero bullet
 * can bring down only kinds with an explosion.
 */
#include "DisparosEnemigos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Audio.h"
#include "Explosion.h"
#include "Jugador.h"
#include "TipoElemento.h"

namespace {

const char* const archivoBalas = "data/balas.zim";

// Sines and cosines of the 16 directions, as the game has always used them.
const float senos[DisparosEnemigos::numDirecciones] = {
    0,  0.382683f,  0.707107f,  0.92388f,  1,  0.92388f,  0.707107f,  0.382683f,
    -0, -0.382683f, -0.707107f, -0.92388f, -1, -0.92388f, -0.707107f, -0.382683f,
};
// Direction k lies at k * 22.5 degrees counter-clockwise from the right: 0 is right, 4 up, 8 left,
// and 12 down once disparoEnDireccion negates the sine for screen y.
const float cosenos[DisparosEnemigos::numDirecciones] = {
    1,  0.92388f,  0.707107f,  0.382683f,  -0, -0.382684f, -0.707107f, -0.92388f,
    -1, -0.92388f, -0.707107f, -0.382683f, 0,  0.382684f,  0.707107f,  0.92388f,
};

// The shot kinds, in the order of the pools. Pictures: a run of numbered
// entries, or one entry when the name has no %d. `periodoFrame`: the frame
// steps on passes where the counter is a multiple of it. `explosionDerribo`:
// the explosion when a hero shot brings it down, -1 when it cannot be.
struct ClaseDisparo {
    int tipo;
    // Pool size of the kind, which is also how far the walks go in its pool.
    int sprites;
    const char* patron;
    int numImagenes;
    // Distance per move of a polar shot.
    float velocidad;
    // balaenemigo1's 10 flips its two pictures on every tenth pass; 1 steps on every pass.
    int periodoFrame;
    bool dobleVertical;  // takes the pattern dobleVertical
    int explosionDerribo;
    bool conPop;    // the pop effect when brought down
    bool seDivide;  // brought down, it splits into two small bubbles
};

// balaenemigo1 and balaRotatoria have no derribo explosion, so hero bullets never bring them down;
// only pompaGr splits.
const ClaseDisparo clases[] = {
    {TipoElemento::balaenemigo1, 40, "balaenemigo1_%d.zimp", 2, 8, 10, true, -1, false, false},
    {TipoElemento::balaenemigo2, 40, "balaenemigo2_%d.zimp", 4, 8, 1, true, TipoElemento::expBalaenemigo2, false,
     false},
    {TipoElemento::balaenemigo3, 40, "balaenemigo3_%d.zimp", 4, 8, 1, true, TipoElemento::expBalaenemigo3, false,
     false},
    {TipoElemento::balaRotatoria, 30, "bala_rotatoria%d.zimp", 4, 8, 1, true, -1, false, false},
    {TipoElemento::pompaGr, 5, "pompa_gr.zimp", 1, 5, 1, false, TipoElemento::expPompaGr, true, true},
    {TipoElemento::pompaPeq, 5, "pompa_peq.zimp", 1, 5, 1, false, TipoElemento::expPompaPeq, true, false},
};
const int numClases = int(sizeof clases / sizeof clases[0]);

// -1 for an unknown kind; the callers then fire nothing.
int claseDe(int tipo) {
    for (int r = 0; r < numClases; r++)
        if (clases[r].tipo == tipo) return r;
    return -1;
}

// r must be 0 to 5, in the order of clases; the array of pool pointers is rebuilt on each call.
Elemento** reservaDe(DisparosEnemigos& d, int r) {
    Elemento** const reservas[numClases] = {d.balasEnemigo1,   d.balasEnemigo2, d.balasEnemigo3,
                                            d.balasRotatorias, d.pompasGr,      d.pompasPeq};
    return reservas[r];
}

// What a pattern fires at once; queued calls come from its `cola`.
namespace Forma {
enum : int {
    direcciones = 0,    // one shot per listed direction
    torreta = 1,        // direction 2n
    apuntado = 2,       // at the hero's centre
    dobleVertical = 3,  // two straight down
    destino = 4,        // at (destinoX, 550)
    rafaga = 5,         // five aimed shots of fixed kinds
};
}

// A queued follow-up: the pattern number and its delay in moverDisparo passes.
struct Retardo {
    int mov, ciclos;
};

// Only the first numDirecciones directions and the first numCola follow-ups are read.
struct Patron {
    int forma;
    int numDirecciones;
    int direcciones[8];
    int numCola;
    Retardo cola[7];
    bool colaConTipo;  // queued calls keep the kind (else they store 0)
};

// Indexed by the pattern number passed as mov. barrido fires direction 12 now and then 10, 8, 6,
// 4, 2, 0 and 14 at 5-cycle steps, sweeping from straight down through left, up and right.
// cuatroRafagas fires a burst now and queues pattern 26, rafaga, three times.
const Patron patrones[] = {
    {Forma::direcciones, 1, {0}, 0, {}, false},
    {Forma::direcciones, 1, {1}, 0, {}, false},
    {Forma::direcciones, 1, {2}, 0, {}, false},
    {Forma::direcciones, 1, {3}, 0, {}, false},
    {Forma::direcciones, 1, {4}, 0, {}, false},
    {Forma::direcciones, 1, {5}, 0, {}, false},
    {Forma::direcciones, 1, {6}, 0, {}, false},
    {Forma::direcciones, 1, {7}, 0, {}, false},
    {Forma::direcciones, 1, {8}, 0, {}, false},
    {Forma::direcciones, 1, {9}, 0, {}, false},
    {Forma::direcciones, 1, {10}, 0, {}, false},
    {Forma::direcciones, 1, {11}, 0, {}, false},
    {Forma::direcciones, 1, {12}, 0, {}, false},
    {Forma::direcciones, 1, {13}, 0, {}, false},
    {Forma::direcciones, 1, {14}, 0, {}, false},
    {Forma::direcciones, 1, {15}, 0, {}, false},
    {Forma::torreta, 0, {}, 0, {}, false},                               // direccionTorreta
    {Forma::apuntado, 0, {}, 0, {}, false},                              // apuntado
    {Forma::dobleVertical, 0, {}, 0, {}, false},                         // dobleVertical
    {Forma::direcciones, 5, {9, 11, 12, 13, 15}, 0, {}, false},          // abanico5
    {Forma::direcciones, 6, {3, 0, 13, 5, 8, 11}, 0, {}, false},         // estrella6
    {Forma::direcciones, 4, {2, 6, 10, 14}, 0, {}, false},               // diagonales
    {Forma::destino, 0, {}, 0, {}, false},                               // haciaDestino
    {Forma::rafaga, 0, {}, 3, {{26, 10}, {26, 20}, {26, 30}}, false},    // cuatroRafagas
    {Forma::direcciones, 3, {10, 12, 14}, 0, {}, false},                 // abanico3
    // barrido
    {Forma::direcciones, 1, {12}, 7, {{10, 5}, {8, 10}, {6, 15}, {4, 20}, {2, 25}, {0, 30}, {14, 35}}, true},
    {Forma::rafaga, 0, {}, 0, {}, false},                                // rafaga
    {Forma::direcciones, 3, {11, 12, 13}, 0, {}, false},                 // abanico3Estrecho
    {Forma::rafaga, 0, {}, 1, {{26, 10}}, false},                        // dosRafagas
    {Forma::direcciones, 4, {12, 0, 8, 4}, 0, {}, false},                // cruz
    {Forma::direcciones, 8, {12, 10, 8, 6, 4, 2, 0, 14}, 0, {}, false},  // circulo8
};
const int numPatrones = int(sizeof patrones / sizeof patrones[0]);

// The five shots of a rafaga: kind, origin offset, and the offset from the
// hero's x of the point on y 550 it flies at.
const struct {
    int tipo;
    float dx, dy, destinoDx;
} rafagas[] = {
    {TipoElemento::balaenemigo1, -30, 0, 70},  {TipoElemento::balaenemigo2, -40, 20, 50},
    {TipoElemento::balaenemigo1, 10, 0, -50},  {TipoElemento::balaenemigo2, 30, -30, -80},
    {TipoElemento::balaenemigo2, -20, -10, -70},
};

// y of the target point for destino shots and for each burst shot.
const float yDestino = 550;
// Double shots start 28 px either side of the origin and fly straight down at 9 px per move.
const float separacionDoble = 28;
const float velocidadDoble = 9;

// Toward zero, with wild values clamped so that the conversion stays defined.
int truncar(float v) {
    // NaN becomes 0, and the clamp to plus or minus 1e9 keeps the int conversion defined.
    if (std::isnan(v)) return 0;
    return int(std::max(-1e9f, std::min(1e9f, v)));
}

// Walk orders: pools one after the other, or two pools side by side,
// index by index. `f` returns true to stop the walk.
const int ordenMovimiento[][2] = {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}};
// The hero is checked against kind 0, then 1 and 2 side by side, then 3, then both bubbles. With
// 40 each, the pair visits 1[i] and 2[i] for each i.
const int ordenJugador[][2] = {{0, -1}, {1, 2}, {3, -1}, {4, 5}};
// Only balaenemigo2, balaenemigo3 and the bubbles are walked for being brought down.
const int ordenDerribo[][2] = {{1, 2}, {4, 5}};

template <int N, class F>
void recorrer(DisparosEnemigos& d, const int (&orden)[N][2], F f) {
    for (const auto& g : orden) {
        // A pair walks as far as its larger pool; indexes past the shorter pool are skipped below.
        // The bubbles' pair gives 5 steps of two.
        const int n = std::max(clases[g[0]].sprites, g[1] < 0 ? 0 : clases[g[1]].sprites);
        for (int i = 0; i < n; i++)
            for (int r : {g[0], g[1]}) {
                if (r < 0 || i >= clases[r].sprites) continue;
                // A true return ends the whole walk, not just this group.
                if (f(r, reservaDe(d, r)[i])) return;
            }
    }
}

}  // namespace

DisparosEnemigos::DisparosEnemigos(Jugador* j) : jugador(j) {
    // The tables are copied into the object; getSeno and getCoseno read these copies.
    std::copy(senos, senos + numDirecciones, seno);
    std::copy(cosenos, cosenos + numDirecciones, coseno);
    for (int r = 0; r < numClases; r++) {
        const ClaseDisparo& c = clases[r];
        // A kind's pictures are loaded once into local Frames, then copied into every sprite of
        // its pool; unLoad relies on this sharing.
        std::vector<Frame> frames(c.numImagenes);
        for (int k = 0; k < c.numImagenes; k++) {
            char nombre[64];
            // A pattern without %d ignores k, so pompa_gr.zimp gives its single entry.
            std::snprintf(nombre, sizeof nombre, c.patron, k);
            frames[k].loadFromRAR(archivoBalas, nombre);
        }
        Elemento** pool = reservaDe(*this, r);
        for (int i = 0; i < c.sprites; i++) {
            pool[i] = new Elemento(c.numImagenes);
            for (const Frame& f : frames) pool[i]->addFrame(f);
            pool[i]->selFrame(0);
            pool[i]->setActivo(0);
        }
    }
}

DisparosEnemigos::~DisparosEnemigos() {
    // unLoad frees each shared picture once, through the first sprite, before the sprites are
    // deleted.
    unLoad();
    for (int r = 0; r < numClases; r++)
        for (int i = 0; i < clases[r].sprites; i++) delete reservaDe(*this, r)[i];
}

void DisparosEnemigos::crearDisparo(int tipo, int mov, float x, float y, float destinoX, int n) {
    // An unknown pattern fires nothing and queues nothing.
    if (mov < 0 || mov >= numPatrones) return;
    const Patron& p = patrones[mov];
    switch (p.forma) {
        case Forma::direcciones:
            // Each direction takes its own free sprite; when the pool runs out, the remaining
            // directions are skipped.
            for (int k = 0; k < p.numDirecciones; k++) disparoEnDireccion(tipo, p.direcciones[k], x, y);
            break;
        case Forma::torreta:
            // Only the eight turret directions; any other n fires nothing.
            if (n >= 0 && n < numDirecciones / 2) disparoEnDireccion(tipo, 2 * n, x, y);
            break;
        case Forma::apuntado:
            if (jugador) {
                // The hero is used through its Elemento base for its centre.
                Elemento* heroe = jugador;
                disparoHacia(tipo, x, y, heroe->getCentroX(), heroe->getCentroY());
            }
            break;
        case Forma::dobleVertical:
            dobleVerticalDe(tipo, x, y);
            break;
        case Forma::destino:
            disparoHacia(tipo, x, y, destinoX, yDestino);
            break;
        case Forma::rafaga:
            rafagaDe(x, y);
            break;
    }
    for (int k = 0; k < p.numCola; k++)
        crearDisparoRetardado(p.colaConTipo ? tipo : 0, p.cola[k].mov, x, y, 0, 0, p.cola[k].ciclos);
}

void DisparosEnemigos::crearDisparoRetardado(int tipo, int mov, float x, float y, float destinoX, int n,
                                            int retardo) {
    // The coordinates are truncated to int when stored, so a follow-up from x 10.7 starts at 10.
    retardados.push_back({tipo, mov, truncar(x), truncar(y), truncar(destinoX), n, ciclos + retardo});
}

void DisparosEnemigos::lanzarDisparoRetardado() {
    // Every due record fires, in queue order; the rest keep their order.
    for (size_t i = 0; i < retardados.size();) {
        // Only exact matches fire. A record whose cycle has already gone by never fires and stays
        // until vaciarDisparoRetardado, iniciar or unLoad clears the queue.
        if (retardados[i].ciclo != ciclos) {
            i++;
            continue;
        }
        // Copied before erasing because crearDisparo may append to the vector. A follow-up queued
        // with delay 0 is due now and fires later in this same loop.
        const DisparoRetardado d = retardados[i];
        retardados.erase(retardados.begin() + long(i));
        crearDisparo(d.tipo, d.mov, float(d.x), float(d.y), float(d.destinoX), d.n);
    }
}

void DisparosEnemigos::vaciarDisparoRetardado() { retardados.clear(); }

int DisparosEnemigos::elementoLibre(int tipo) {
    const int r = claseDe(tipo);
    if (r < 0) return -1;
    Elemento** pool = reservaDe(*this, r);
    // The highest free index goes first.
    for (int i = clases[r].sprites - 1; i >= 0; i--)
        if (!pool[i]->getActivo()) return i;
    return -1;
}

Elemento* DisparosEnemigos::libre(int tipo) {
    const int i = elementoLibre(tipo);
    // Null when the pool is full or the kind is unknown.
    return i < 0 ? nullptr : reservaDe(*this, claseDe(tipo))[i];
}

void DisparosEnemigos::disparoEnDireccion(int tipo, int k, float x, float y) {
    Elemento* e = libre(tipo);
    if (!e) return;
    // Centres the sprite horizontally on x; y is its top.
    e->setX(x - float(e->getAncho() / 2));
    e->setY(y);
    e->setTipoCoordenadas(TipoCoordenadas::polares);
    // Screen y grows downward.
    e->setDPolarSeno(-seno[k]);
    e->setDPolarCoseno(coseno[k]);
    e->setDPolarDistancia(clases[claseDe(tipo)].velocidad);
    e->setActivo(1);
}

void DisparosEnemigos::disparoHacia(int tipo, float x, float y, float destinoX, float destinoY) {
    // Only the target is truncated. For a target 30 px right and 40 px down, d = 50, so the sine
    // is 0.8, the cosine 0.6, and at speed 8 the shot moves 4.8 px right and 6.4 px down per move.
    const float dx = float(truncar(destinoX)) - x;
    const float dy = float(truncar(destinoY)) - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Also catches a NaN distance.
    if (!(d > 0)) {
        // A target on the origin itself gives no direction: straight down.
        disparoEnDireccion(tipo, MovDisparo::direccion12, x, y);
        return;
    }
    Elemento* e = libre(tipo);
    if (!e) return;
    e->setX(x - float(e->getAncho() / 2));
    e->setY(y);
    e->setTipoCoordenadas(TipoCoordenadas::polares);
    e->setDPolarSeno(dy / d);
    e->setDPolarCoseno(dx / d);
    e->setDPolarDistancia(clases[claseDe(tipo)].velocidad);
    e->setActivo(1);
}

void DisparosEnemigos::dobleVerticalDe(int tipo, float x, float y) {
    const int r = claseDe(tipo);
    // Only kinds flagged dobleVertical take this shape; the bubbles fire nothing.
    if (r < 0 || !clases[r].dobleVertical) return;
    for (float lado : {-separacionDoble, separacionDoble}) {
        Elemento* e = libre(tipo);
        // If the pool fills after the left shot, only that one flies.
        if (!e) return;
        e->setX(x + lado - float(e->getAncho() / 2));
        e->setY(y);
        // Cartesian: fixed dx 0 and dy 9, with no direction table.
        e->setTipoCoordenadas(TipoCoordenadas::cartesianas);
        e->setDX(0);
        e->setDY(velocidadDoble);
        e->setActivo(1);
    }
}

void DisparosEnemigos::rafagaDe(float x, float y) {
    if (!jugador) return;
    // The targets are based on the hero's left edge, not his centre, and the kinds are fixed. With
    // the hero at x 200, the five shots aim at x 270, 250, 150, 120 and 130 on y 550.
    const float xHeroe = static_cast<Elemento*>(jugador)->getX();
    for (const auto& s : rafagas) disparoHacia(s.tipo, x + s.dx, y + s.dy, xHeroe + s.destinoDx, yDestino);
}

void DisparosEnemigos::moverDisparo(SDL_Surface* destino) {
    // The counter rises first and due follow-ups are created before the move, so they move and
    // draw on the pass they appear.
    ciclos++;
    lanzarDisparoRetardado();
    recorrer(*this, ordenMovimiento, [&](int r, Elemento* e) {
        if (!e->getActivo()) return false;
        e->mover();
        // Freed before drawing, so a shot that left the screen is not drawn.
        if (e->fueraLimitesDePantalla()) {
            e->setActivo(0);
            return false;
        }
        // Frames step on the shared pass counter, so every shot of a kind animates in step.
        if (ciclos % clases[r].periodoFrame == 0) e->selSiguienteFrame();
        e->dibujar(destino);
        return false;
    });
}

int DisparosEnemigos::colisionConJugador() {
    if (!jugador) return 0;
    Elemento* heroe = jugador;
    // A ghost hero is not hit and spends no shot.
    if (heroe->getFantasma()) return 0;
    int tocado = 0;
    recorrer(*this, ordenJugador, [&](int, Elemento* e) {
        // The first shot touching the hero is spent and the walk stops, so at most one shot is
        // used per call.
        if (!e->getActivo() || !e->colision(heroe)) return false;
        e->setActivo(0);
        tocado = 1;
        return true;
    });
    return tocado;
}

void DisparosEnemigos::colisionConDisparosJugador(Elemento* disparo, Explosion* explosion, Audio* audio) {
    if (!disparo) return;
    recorrer(*this, ordenDerribo, [&](int r, Elemento* e) {
        const ClaseDisparo& c = clases[r];
        // An inactive hero bullet ends the walk at once, so a spent bullet brings nothing down.
        if (!disparo->getActivo()) return true;
        if (c.explosionDerribo < 0 || !e->getActivo() || !e->colision(disparo)) return false;
        e->setActivo(0);
        disparo->setActivo(0);
        const float cx = e->getCentroX(), cy = e->getCentroY();
        if (c.seDivide) {
            // A big bubble splits into two small ones from its centre, flying toward x 450 and x
            // 50 on y 550.
            crearDisparo(TipoElemento::pompaPeq, MovDisparo::haciaDestino, cx, cy, 450, 0);
            crearDisparo(TipoElemento::pompaPeq, MovDisparo::haciaDestino, cx, cy, 50, 0);
        }
        if (explosion) explosion->crearExplosion(c.explosionDerribo, cx, cy);
        if (c.conPop && audio) audio->playSonido(EfectoSonido::pop);
        return true;
    });
}

void DisparosEnemigos::iniciar() {
    // Resets the pass counter; the queued follow-ups, whose cycles count from it, are cleared
    // below.
    ciclos = 0;
    for (int r = 0; r < numClases; r++)
        for (int i = 0; i < clases[r].sprites; i++) reservaDe(*this, r)[i]->setActivo(0);
    retardados.clear();
}

void DisparosEnemigos::unLoad() {
    // The sprites of a pool share one set of pictures.
    for (int r = 0; r < numClases; r++) {
        Elemento** pool = reservaDe(*this, r);
        // The first sprite's surfaces are freed once, then every sprite's pointers are nulled, so
        // a second call frees nothing.
        for (Frame& f : pool[0]->listaFrames)
            if (f.surface) f.unLoad();
        for (int i = 0; i < clases[r].sprites; i++)
            for (Frame& f : pool[i]->listaFrames) f.surface = nullptr;
    }
    retardados.clear();
}

// Out-of-range k gives 0.
float DisparosEnemigos::getSeno(int k) { return k >= 0 && k < numDirecciones ? seno[k] : 0; }

float DisparosEnemigos::getCoseno(int k) { return k >= 0 && k < numDirecciones ? coseno[k] : 0; }
