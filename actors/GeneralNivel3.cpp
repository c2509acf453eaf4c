/*
 * Draws a large flyer and counts down its hits. Each draw picks the body frame, places and draws
 * the shadow at a fixed offset, blits the body, then adds each fire once the hits left fall to its
 * threshold, at offsets looked up by the element's kind. The last hit applies one shared death
 * record. Both constructors make the three extra sprites, the destructor deletes them, and unLoad
 * frees their pictures along with the body's.
 */
#include "GeneralNivel3.h"

#include "Audio.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const Muerte muerte = {-1, EfectoSonido::explosion, 250, TipoElemento::expgrande};

// Shadow offset from the body's top-left corner: a body at (100, 50) casts its shadow at (170,
// 160).
const int sombraX = 70, sombraY = 110;

// Where each kind's fires burn, from the body's top-left corner.
const struct {
    int tipo;
    int x0, y0;  // fuego0
    int x1, y1;  // fuego1
} fuegos[] = {
    {TipoElemento::navegrande, 5, 40, 60, 30},
    {TipoElemento::zepelin, 0, 10, 50, 40},
    {TipoElemento::rascasio, 0, 10, 75, 15},
};

// Hits left at which each fire shows, and the cycles between its flips.
const int impactosFuego0 = 13, periodoFuego0 = 5;
// Starting from 22 hits, fire0 shows after the 9th hit and fire1 after the 13th.
const int impactosFuego1 = 9, periodoFuego1 = 3;

}  // namespace

GeneralNivel3::GeneralNivel3() { crearSprites(); }

GeneralNivel3::GeneralNivel3(int n) : VoladorGrande(n) { crearSprites(); }

void GeneralNivel3::crearSprites() {
    impactosParaMorir = impactos;
    sombra = new Elemento(1);
    fuego0 = new Elemento(2);
    fuego1 = new Elemento(2);
}

GeneralNivel3::~GeneralNivel3() {
    delete sombra;
    delete fuego0;
    delete fuego1;
}

void GeneralNivel3::dibujar(SDL_Surface* destino) {
    // A hit shows frame 2 for one draw; the next draw goes on with frame 0, since 2 is not 0.
    if (impacto == 1) {
        selFrame(2);
        impacto = 0;
    } else {
        selFrame(actualFrame == 0 ? 1 : 0);
    }
    sombra->selFrame(0);
    sombra->x = float(int(x) + sombraX);
    sombra->y = float(int(y) + sombraY);
    sombra->dibujar(destino);
    volcar(destino, false);

    // A kind missing from the table keeps these zeros, which put both fires at the body's corner.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& f : fuegos)
        if (f.tipo == tipoElemento) x0 = f.x0, y0 = f.y0, x1 = f.x1, y1 = f.y1;
    const struct {
        Elemento* fuego;
        int impactos, periodo, dx, dy;
    } pasos[] = {{fuego0, impactosFuego0, periodoFuego0, x0, y0}, {fuego1, impactosFuego1, periodoFuego1, x1, y1}};
    for (const auto& p : pasos) {
        if (impactosParaMorir > p.impactos) continue;
        p.fuego->x = x + float(p.dx);
        p.fuego->y = y + float(p.dy);
        if (ciclos % p.periodo == 0) p.fuego->selFrame(p.fuego->getActualFrame() == 0 ? 1 : 0);
        p.fuego->dibujar(destino);
    }
}

int GeneralNivel3::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    impactosParaMorir--;
    setImpacto(1);
    if (impactosParaMorir > 0) return impactosParaMorir;
    muerte.aplicar(*this, audio, juego, explosion);
    return impactosParaMorir;
}

void GeneralNivel3::iniciar() {
    Enemigo::iniciar();
    impacto = 0;
    impactosParaMorir = impactos;
}

void GeneralNivel3::unLoad() {
    Elemento::unLoad();
    for (Elemento* e : {sombra, fuego0, fuego1}) e->unLoad();
}
