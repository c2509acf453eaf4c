/*
 * Inserts a braking entry before a stop and an accelerating entry before a straight run that
 * follows a stop, then moves one table step per cycle.
 */
#include "VoladorGrande.h"

VoladorGrande::VoladorGrande() {}

VoladorGrande::VoladorGrande(int n) : Enemigo(n) {}

void VoladorGrande::addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame) {
    // The previous entry is compared only when there is one and only while the table still has
    // room for the extra entry.
    if (numMovimientos > 0 && !tablaMovimientosLlena()) {
        const MovimientoEnemigo p = movimientos[numMovimientos - 1];
        if (tipo == TipoMovimiento::parar)
            Enemigo::addMovimiento(TipoMovimiento::frenar, duracionAutomatica, p.x, p.y, -1);
        else if (tipo == TipoMovimiento::recto && p.tipo == TipoMovimiento::parar && nFrame != 0)
            Enemigo::addMovimiento(TipoMovimiento::acelerar, duracionAutomatica, dx, dy, -1);
    }
    Enemigo::addMovimiento(tipo, ciclos, dx, dy, nFrame);
}

void VoladorGrande::mover(int) {
    const MovimientoEnemigo* m = avanzarMovimiento();
    if (!m || m->tipo == TipoMovimiento::rectoApuntando) return;
    int px = 0, py = 0;
    if (!pasoMovimiento(&px, &py)) return;
    addX(float(px));
    addY(float(py));
}
