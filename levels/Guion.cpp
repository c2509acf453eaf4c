/*
 * Computes one coordinate of a script placement from a base taken from the play area plus fixed
 * and size-based offsets.
 */
#include "Guion.h"

int valorColocacion(const Colocacion& c, int w, int h, int anchoJuego, int altoJuego) {
    int base = 0;
    switch (c.base) {
    // The division comes first: with a width of 520, n 3 and k 2, the base is 173·2 = 346. If n ≤
    // 0, the base is 0.
    case BaseColocacion::columna: base = c.n > 0 ? (anchoJuego / c.n) * c.k : 0; break;
    case BaseColocacion::fila: base = c.n > 0 ? (altoJuego / c.n) * c.k : 0; break;
    case BaseColocacion::mitadAncho: base = anchoJuego / 2; break;
    case BaseColocacion::mitadAlto: base = altoJuego / 2; break;
    case BaseColocacion::anchoJuego: base = anchoJuego; break;
    case BaseColocacion::altoJuego: base = altoJuego; break;
    default: break;
    }
    // For example, centradoX(4, 1) with w 40 and a width of 520 gives 130 − 20 = 110.
    return base + c.fijo + c.ancho * w + c.alto * h + c.mediaAncho * (w / 2) + c.mediaAlto * (h / 2);
}
