#include "Explosion.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "CacheFotos.h"
#include "TipoElemento.h"

namespace {

const char* const archivoExplosiones = "data/explosiones.zim";

// A run of numbered pictures; a name without %d is one picture.
struct Imagenes {
    const char* patron;
    int desde, hasta;
};

// How a pool is walked: frame by frame, or the car pool's two walks, whose
// explosions step before they are drawn and may leave a wreck frame.
namespace Recorrido {
enum : int { general = 0, coches = 1 };
}

// One pool: its range of `explosiones` and its pictures in frame order.
struct Reserva {
    int inicio, cantidad;
    Imagenes imagenes[2];
    int recorrido;
};

// The pools by range; 190 to 192 belong to none.
const Reserva reservas[] = {
    {0, 15, {{"exp_navepeq%d.zimp", 0, 7}}, Recorrido::general},                                 // 0
    {15, 15, {{"exp_gaviota1_%d.zimp", 0, 5}}, Recorrido::general},                              // 1
    {30, 15, {{"exp_gaviota2_%d.zimp", 0, 5}}, Recorrido::general},                              // 2
    {45, 8, {{"exp_navemed%d.zimp", 0, 7}}, Recorrido::general},                                 // 3
    {53, 4, {{"expgrande_%d.zimp", 0, 7}}, Recorrido::general},                                  // 4
    {57, 40, {{"exp_balaenemigo2_%d.zimp", 0, 3}}, Recorrido::general},                          // 5
    {97, 4, {{"exp_cangrebot%d.zimp", 0, 8}}, Recorrido::general},                               // 6
    {101, 4, {{"exp_purpito%d.zimp", 0, 7}}, Recorrido::general},                                // 7
    {105, 4, {{"lancha_exp%d.zimp", 0, 8}}, Recorrido::general},                                 // 8
    {109, 4, {{"caseta_exp%d.zimp", 0, 7}}, Recorrido::general},                                 // 9
    {113, 5, {{"exp_pompa_gr%d.zimp", 0, 2}}, Recorrido::general},                               // 10
    {118, 5, {{"exp_pompa_peq%d.zimp", 0, 2}}, Recorrido::general},                              // 11
    {123, 12, {{"exp_coche%d.zimp", 0, 8}}, Recorrido::coches},                                  // 12
    {135, 6, {{"exp_med0_%d.zimp", 0, 25}}, Recorrido::general},                                 // 13
    {141, 6, {{"exp_med1_%d.zimp", 0, 25}, {"exp_torre.zimp", 0, 0}}, Recorrido::general},       // 14
    {147, 40, {{"exp_balaenemigo3_%d.zimp", 0, 3}}, Recorrido::general},                         // 15
    {187, 3, {{"expgr0_%d.zimp", 0, 25}}, Recorrido::general},                                   // 16
    {193, 10, {{"exp_barrera%d.zimp", 0, 3}}, Recorrido::general},                               // 17
    {203, 2, {{"exp_med0_%d.zimp", 0, 22}, {"exp_tanque23.zimp", 0, 0}}, Recorrido::general},    // 18
    {205, 2, {{"exp_barkito%d.zimp", 0, 9}}, Recorrido::general},                                // 19
};
const int numReservas = int(sizeof reservas / sizeof reservas[0]);

// After the last frame an explosion ends, or holds it until it is off the
// screen.
namespace Fin {
enum : int { termina = 0, mantiene = 1 };
}

// How each kind plays. In a shared pool the sprite's tipoElemento equal to
// `marca` picks that kind; any other value picks the pool's kind without a
// mark. `periodo`: frames step on passes where the counter is a multiple of
// it. `deriva`: pixels down per pass. `restos`: the wreck frame that the car
// pool's kinds jump to after their last frame, -1 none.
struct Clase {
    int tipo, reserva, marca, ultimoFrame, periodo, deriva, fin, restos;
};

const Clase clases[] = {
    {TipoElemento::expNavepeq, 0, 0, 7, 1, 0, Fin::termina, -1},
    {TipoElemento::expGaviota1, 1, 0, 5, 1, 0, Fin::termina, -1},
    {TipoElemento::expGaviota2, 2, 0, 5, 1, 0, Fin::termina, -1},
    {TipoElemento::expNavemed, 3, 0, 7, 2, 0, Fin::termina, -1},
    {TipoElemento::expgrande, 4, 0, 7, 2, 0, Fin::termina, -1},
    {TipoElemento::expBalaenemigo2, 5, 0, 3, 1, 0, Fin::termina, -1},
    {TipoElemento::expCangrebot, 6, 0, 8, 2, 2, Fin::termina, -1},
    {TipoElemento::expPurpito, 7, 0, 7, 3, 2, Fin::termina, -1},
    {TipoElemento::lanchaExp, 8, 0, 8, 2, 0, Fin::termina, -1},
    {TipoElemento::casetaExp, 9, 0, 7, 2, 2, Fin::mantiene, -1},
    {TipoElemento::expPompaGr, 10, 0, 2, 1, 0, Fin::termina, -1},
    {TipoElemento::expPompaPeq, 11, 0, 2, 1, 0, Fin::termina, -1},
    {TipoElemento::expCoche, 12, 0, 7, 2, 2, Fin::mantiene, 8},
    {TipoElemento::expCocheSinRestos, 12, TipoElemento::expCocheSinRestos, 7, 2, 0, Fin::termina, -1},
    {TipoElemento::expMed0, 13, 0, 25, 2, 2, Fin::termina, -1},
    {TipoElemento::expMed1, 14, 0, 25, 2, 2, Fin::termina, -1},
    {TipoElemento::expTorre, 14, TipoElemento::expTorre, 26, 1, 0, Fin::mantiene, -1},
    {TipoElemento::expBalaenemigo3, 15, 0, 3, 1, 0, Fin::termina, -1},
    {TipoElemento::expgr0, 16, 0, 25, 1, 2, Fin::termina, -1},
    {TipoElemento::expBarrera, 17, 0, 3, 3, 2, Fin::mantiene, -1},
    {TipoElemento::expTanque, 18, 0, 23, 2, 2, Fin::mantiene, -1},
    {TipoElemento::expBarkito, 19, 0, 9, 2, 2, Fin::termina, -1},
};

const Clase* claseDeTipo(int tipo) {
    for (const Clase& c : clases)
        if (c.tipo == tipo) return &c;
    return nullptr;
}

// The kind a sprite of pool `reserva` plays, by its mark.
const Clase& claseDe(int reserva, const Elemento* e) {
    const Clase* sinMarca = nullptr;
    for (const Clase& c : clases) {
        if (c.reserva != reserva) continue;
        if (c.marca != 0 && e->tipoElemento == c.marca) return c;
        if (c.marca == 0) sinMarca = &c;
    }
    return *sinMarca;
}

bool compartida(int reserva) {
    int n = 0;
    for (const Clase& c : clases)
        if (c.reserva == reserva) n++;
    return n > 1;
}

// Pass orders: pools walked one after the other, or two pools walked side
// by side, index by index.
const int ordenTierra[][2] = {{6, 7}, {8, -1}, {19, -1}, {9, -1}, {17, -1}, {12, -1}, {18, -1}, {16, -1}};
const int ordenAire[][2] = {{1, -1}, {2, -1}, {0, -1}, {3, -1}, {4, -1}, {5, 15}, {10, 11}, {13, -1}, {14, -1}};

// The boss bursts' volleys: every `periodo` passes of the counter (the
// first one also on the first pass after the burst starts), explosions at
// offsets from the burst's point; `soloJefe2` rows only for the second boss.
struct Estallido {
    int tipo;
    float dx, dy;
    bool soloJefe2;
};
struct Andanada {
    int periodo;
    bool enLaPrimera;
    int numEstallidos;
    Estallido estallidos[5];
};
const Andanada andanadas[] = {
    {30, true, 5,
     {{TipoElemento::expMed0, 90, 80, false},
      {TipoElemento::expMed1, 100, 100, false},
      {TipoElemento::expNavemed, 90, 100, false},
      {TipoElemento::expMed0, 230, 160, false},
      {TipoElemento::expMed0, 260, 190, true}}},
    {45, false, 3,
     {{TipoElemento::expgr0, 90, 130, false},
      {TipoElemento::expMed1, 210, 110, false},
      {TipoElemento::expMed1, 250, 190, true}}},
};

// Identical pictures (the same entry in two pools, or equal frames) are
// decoded once and share their surface.
Frame imagen(CacheFotos& cache, const char* nombre) { return cache.cargar(archivoExplosiones, nombre); }

}  // namespace

Explosion::Explosion(SDL_Surface*) {
    CacheFotos cache;
    restosJefe1 = new Elemento();
    restosJefe1->addFrame(imagen(cache, "cangrejo.zimp"));
    restosJefe2 = new Elemento();
    restosJefe2->addFrame(imagen(cache, "purpo.zimp"));

    for (const Reserva& r : reservas) {
        std::vector<Frame> frames;
        for (const Imagenes& im : r.imagenes) {
            if (!im.patron) continue;
            for (int i = im.desde; i <= im.hasta; i++) {
                char nombre[64];
                std::snprintf(nombre, sizeof nombre, im.patron, i);
                frames.push_back(imagen(cache, nombre));
            }
        }
        for (int i = r.inicio; i < r.inicio + r.cantidad; i++) {
            Elemento* e = new Elemento(int(frames.size()));
            for (const Frame& f : frames) e->addFrame(f);
            explosiones[i] = e;
        }
    }
    // Slots of no pool hold idle sprites, so that every walk of the array
    // finds a sprite.
    for (Elemento*& e : explosiones) {
        if (!e) e = new Elemento();
        e->setAlign(Align::alignCentro);
        e->setVAlign(VAlign::vAlignCentro);
        e->selFrame(0);
        e->setActivo(0);
    }
    iniciar();
}

Explosion::~Explosion() {
    unLoad();
    delete restosJefe1;
    delete restosJefe2;
    for (Elemento* e : explosiones) delete e;
}

int Explosion::elementoLibre(int tipo) {
    const Clase* c = claseDeTipo(tipo);
    if (!c) return -1;
    const Reserva& r = reservas[c->reserva];
    for (int i = r.cantidad - 1; i >= 0; i--)
        if (!explosiones[r.inicio + i]->getActivo()) return i;
    return -1;
}

void Explosion::crearExplosion(int tipo, float x, float y) {
    const int i = elementoLibre(tipo);
    if (i < 0) return;
    const Clase& c = *claseDeTipo(tipo);
    Elemento* e = explosiones[reservas[c.reserva].inicio + i];
    e->setActivo(1);
    e->setX(x);
    e->setY(y);
    e->selFrame(0);
    if (c.marca != 0) e->setTipoElemento(c.marca);
}

void Explosion::crearExplosionJefe1(float x, float y) { crearExplosionJefe(1, x, y); }

void Explosion::crearExplosionJefe2(float x, float y) { crearExplosionJefe(2, x, y); }

void Explosion::crearExplosionJefe(int tipo, float x, float y) {
    xJefe = x;
    yJefe = y;
    explosionJefe = true;
    primeraExplosionJefe = true;
    tipoJefe = tipo;
}

void Explosion::dibujarExplosionTierra(SDL_Surface* destino) {
    ciclos++;
    if (explosionJefe) {
        Elemento* restos = tipoJefe == 1 ? restosJefe1 : tipoJefe == 2 ? restosJefe2 : nullptr;
        if (restos) {
            restos->setX(xJefe + 30);
            restos->setY(yJefe + 45);
            restos->dibujar(destino);
        }
        dibujarExplosionJefe();
    }
    pasar(ordenTierra, int(sizeof ordenTierra / sizeof ordenTierra[0]), destino);
}

void Explosion::dibujarExplosionAire(SDL_Surface* destino) {
    pasar(ordenAire, int(sizeof ordenAire / sizeof ordenAire[0]), destino);
}

void Explosion::dibujarExplosionJefe() {
    for (const Andanada& a : andanadas) {
        const bool primera = a.enLaPrimera && primeraExplosionJefe;
        if (ciclos % a.periodo != 0 && !primera) continue;
        if (a.enLaPrimera) primeraExplosionJefe = false;
        for (int k = 0; k < a.numEstallidos; k++) {
            const Estallido& s = a.estallidos[k];
            if (s.soloJefe2 && tipoJefe != 2) continue;
            crearExplosion(s.tipo, xJefe + s.dx, yJefe + s.dy);
        }
    }
}

void Explosion::iniciar() {
    for (int r = 0; r < numReservas; r++) {
        const bool marcada = compartida(r);
        for (int i = reservas[r].inicio; i < reservas[r].inicio + reservas[r].cantidad; i++)
            if (marcada) explosiones[i]->setTipoElemento(0);
    }
    for (Elemento* e : explosiones) e->setActivo(0);
    ciclos = 0;
    xJefe = 0;
    yJefe = 0;
    explosionJefe = false;
    primeraExplosionJefe = false;
}

void Explosion::unLoad() {
    // The first sprite of each pool holds the pool's pictures; the other
    // sprites only forget them.
    for (const Reserva& r : reservas) {
        Elemento* primero = explosiones[r.inicio];
        for (Frame& f : primero->listaFrames)
            if (f.surface) f.unLoad();
        for (int i = r.inicio; i < r.inicio + r.cantidad; i++)
            for (Frame& f : explosiones[i]->listaFrames) f.surface = nullptr;
    }
    for (Elemento* restos : {restosJefe1, restosJefe2})
        for (Frame& f : restos->listaFrames)
            if (f.surface) f.unLoad();
}

void Explosion::pasar(const int (*orden)[2], int numOrden, SDL_Surface* destino) {
    for (int g = 0; g < numOrden; g++) {
        const int a = orden[g][0], b = orden[g][1];
        if (b < 0) {
            pasarReserva(a, destino);
            continue;
        }
        const int n = std::max(reservas[a].cantidad, reservas[b].cantidad);
        for (int i = 0; i < n; i++)
            for (int r : {a, b}) {
                if (i >= reservas[r].cantidad) continue;
                Elemento* e = explosiones[reservas[r].inicio + i];
                if (e->getActivo()) pasarExplosion(e, r, destino);
            }
    }
}

void Explosion::pasarReserva(int reserva, SDL_Surface* destino) {
    const Reserva& r = reservas[reserva];
    if (r.recorrido == Recorrido::coches) {
        pasarCoches(reserva, destino);
        return;
    }
    for (int i = r.inicio; i < r.inicio + r.cantidad; i++)
        if (explosiones[i]->getActivo()) pasarExplosion(explosiones[i], reserva, destino);
}

void Explosion::pasarExplosion(Elemento* e, int reserva, SDL_Surface* destino) {
    const Clase& c = claseDe(reserva, e);
    if (c.deriva) e->addY(float(c.deriva));
    e->dibujar(destino);
    if (ciclos % c.periodo != 0) return;
    if (e->getActualFrame() < c.ultimoFrame)
        e->selFrame(e->getActualFrame() + 1);
    else if (c.fin == Fin::termina || e->fueraLimitesDePantalla())
        terminar(e, reserva);
}

// The car pool: first the explosions past their animation (a wreck that
// drifts until it leaves the screen, or the end), then the ones still
// animating, which step before they are drawn.
void Explosion::pasarCoches(int reserva, SDL_Surface* destino) {
    const Reserva& r = reservas[reserva];
    for (int i = r.inicio; i < r.inicio + r.cantidad; i++) {
        Elemento* e = explosiones[i];
        if (!e->getActivo()) continue;
        const Clase& c = claseDe(reserva, e);
        if (e->getActualFrame() < c.ultimoFrame) continue;
        if (c.restos < 0) {
            terminar(e, reserva);
            continue;
        }
        e->selFrame(c.restos);
        if (e->fueraLimitesDePantalla()) {
            terminar(e, reserva);
            continue;
        }
        e->addY(float(c.deriva));
        e->dibujar(destino);
    }
    for (int i = r.inicio; i < r.inicio + r.cantidad; i++) {
        Elemento* e = explosiones[i];
        if (!e->getActivo()) continue;
        const Clase& c = claseDe(reserva, e);
        if (e->getActualFrame() >= c.ultimoFrame) continue;
        if (ciclos % c.periodo == 0) e->selFrame(e->getActualFrame() + 1);
        if (c.deriva) e->addY(float(c.deriva));
        e->dibujar(destino);
    }
}

void Explosion::terminar(Elemento* e, int reserva) {
    e->setActivo(0);
    e->selFrame(0);
    if (compartida(reserva)) e->setTipoElemento(0);
}
