/*
 * A fixed table of timed shots shared by two bosses. Each call scans the whole table and fires,
 * from one point, every row whose counter equals the given value and lies below `fin`.
 */
#include "LineaTirosJefe.h"

#include "DisparosEnemigos.h"
#include "TipoElemento.h"

namespace lineaTirosJefe {

namespace {

// By the counter value the bosses' crearDisparo sees.
struct Tiro {
    // `destinoX` is passed as the target x, with a target y of 0. The burst rows use type 0.
    int contador, tipo, mov, destinoX;
};

// The counters rise from 30 to 480, with no counter repeated, so each counter value fires at most
// one row. For example, with `fin` at 400 the rows at 430 and 480 are never fired.
const Tiro linea[] = {
    {30, 0, MovDisparo::cuatroRafagas, 0},
    {80, TipoElemento::pompaPeq, MovDisparo::haciaDestino, 50},
    {90, TipoElemento::pompaPeq, MovDisparo::haciaDestino, 450},
    {110, TipoElemento::pompaGr, MovDisparo::haciaDestino, 450},
    {140, TipoElemento::balaenemigo3, MovDisparo::abanico5, 0},
    {160, TipoElemento::balaRotatoria, MovDisparo::dobleVertical, 0},
    {180, TipoElemento::balaRotatoria, MovDisparo::abanico5, 0},
    {200, TipoElemento::balaRotatoria, MovDisparo::dobleVertical, 0},
    {210, TipoElemento::pompaGr, MovDisparo::haciaDestino, 100},
    {240, TipoElemento::pompaGr, MovDisparo::haciaDestino, 550},
    {260, 0, MovDisparo::dosRafagas, 0},
    {300, TipoElemento::balaenemigo1, MovDisparo::abanico3, 0},
    {330, TipoElemento::balaenemigo1, MovDisparo::abanico3, 0},
    {360, TipoElemento::balaRotatoria, MovDisparo::estrella6, 0},
    {380, TipoElemento::balaRotatoria, MovDisparo::abanico5, 0},
    {390, TipoElemento::balaenemigo3, MovDisparo::abanico3Estrecho, 0},
    {430, TipoElemento::balaenemigo1, MovDisparo::abanico3, 0},
    {480, TipoElemento::balaenemigo1, MovDisparo::abanico3, 0},
};

}  // namespace

void disparar(DisparosEnemigos* disparos, int contador, int fin, float x, float y) {
    for (const Tiro& t : linea)
        if (t.contador == contador && t.contador < fin)
            disparos->crearDisparo(t.tipo, t.mov, x, y, float(t.destinoX), 0);
}

}  // namespace lineaTirosJefe
