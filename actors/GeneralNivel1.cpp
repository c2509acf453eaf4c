/*
 * Builds and plays the movement tables of the level-1 flyers and turning vehicles. A step's signs
 * pick one of 16 directions, and a change of heading is stored as short straight entries that turn
 * the frame one direction at a time, the shorter way round. The flyer store also brakes before a
 * stop, while the ground store bends turn steps to the ground's speed. mover plays the active
 * entry each cycle, and a death is looked up by kind in a small Muerte table.
 */
#include "GeneralNivel1.h"

#include "Audio.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

// Speed at which the ground moves down the screen.
const int velocidadSuelo = 2;

const Muerte muertes[] = {
    {TipoElemento::gaviota1, EfectoSonido::explosion_pajaros, 10, TipoElemento::expGaviota1},
    {TipoElemento::gaviota2, EfectoSonido::explosion_pajaros, 10, TipoElemento::expGaviota2},
    {TipoElemento::navepeq, EfectoSonido::explosion, 10, TipoElemento::expNavepeq},
};
// Any kind missing from the table dies by this row: 10 points, with -1 as sound and explosion.
const Muerte muerteSinTipo = {-1, -1, 10, -1};

// Kinds after which a flyer does not turn first: they stand, aim or keep
// the course of the entry before.
bool sinGiro(int tipo) {
    return tipo == TipoMovimiento::parar || tipo == TipoMovimiento::rectoApuntando ||
           tipo == TipoMovimiento::frenar || tipo == TipoMovimiento::acelerar;
}

bool esDireccion(int d) { return d >= 0 && d < GeneralNivel1::numDirecciones; }

// A turn step going down by 0 or 1 px becomes 2 so the vehicle keeps pace with the ground: dy 1
// gives 2, dy 4 stays 4.
int alSuelo(int dy) { return dy == 0 || dy == 1 ? velocidadSuelo : dy; }

int signo(int v) { return (v > 0) - (v < 0); }

}  // namespace

GeneralNivel1::GeneralNivel1() {}

GeneralNivel1::GeneralNivel1(int n) : Enemigo(n) {}

int GeneralNivel1::direccionMovimiento(int dx, int dy) {
    // By the signs of dx (columns -, 0, +) and dy (rows -, 0, +).
    static const int direcciones[3][3] = {
        {6, 4, 2},
        {8, parado, 0},
        {10, 12, 14},
    };
    // dx 3, dy -2 gives row 0, column 2, so direction 2 (45 degrees, up and right, since y grows
    // downward).
    return direcciones[signo(dy) + 1][signo(dx) + 1];
}

int GeneralNivel1::direccionCircular(int desde, int hasta) {
    // The double modulo keeps a negative difference in 0 to 15: from 14 to 2, subiendo is 4 and
    // bajando 12, so turning up wins.
    const int subiendo = ((hasta - desde) % numDirecciones + numDirecciones) % numDirecciones;
    const int bajando = (numDirecciones - subiendo) % numDirecciones;
    return subiendo <= bajando ? 1 : 0;
}

void GeneralNivel1::girar(int desde, int hasta, int pasoX, int pasoY) {
    if (!esDireccion(desde) || !esDireccion(hasta)) return;
    const int sentido = direccionCircular(desde, hasta) ? 1 : numDirecciones - 1;
    // From 14 to 2 going up this stores frames 15, 0, 1 and 2, four entries of 3 cycles; the last
    // one already shows the target.
    for (int f = desde; f != hasta;) {
        f = (f + sentido) % numDirecciones;
        guardarMovimiento(TipoMovimiento::recto, finMovimiento(duracionPasoGiro), pasoX, pasoY, f);
    }
}

void GeneralNivel1::addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame) {
    // The end cycle is taken before any turn or brake entry is stored, which is how those entries
    // come out of this movement's span.
    int fin = finMovimiento(ciclos);
    if (tablaMovimientosLlena()) return;
    const int d = direccionMovimiento(dx, dy);
    if (numMovimientos > 0) {
        const MovimientoEnemigo p = movimientos[numMovimientos - 1];
        // The turn blends old and new steps: a sideways new step keeps half the old vertical step,
        // otherwise half the old horizontal step is kept with the new dy.
        if (nFrame == -1 && !sinGiro(tipo)) girar(p.nFrame, d, dx != 0 ? dx : p.x / 2, dx != 0 ? p.y / 2 : dy);
        if (tipo == TipoMovimiento::parar) {
            // The brake keeps the previous step and shows that step's direction, so the enemy
            // slows on its old heading before standing.
            guardarMovimiento(TipoMovimiento::frenar, finMovimiento(duracionFrenada), p.x, p.y,
                              direccionMovimiento(p.x, p.y));
            fin += alargueParada;
        }
    }
    guardarMovimiento(tipo, fin, dx, dy, nFrame == -1 ? d : nFrame);
}

void GeneralNivel1::addMovimientoTerrestre(int tipo, int ciclos, int dx, int dy, int nFrame, bool torreta) {
    const int fin = finMovimiento(ciclos);
    if (tablaMovimientosLlena()) return;
    const int d = direccionMovimiento(dx, dy);
    if (numMovimientos > 0 && nFrame == -1 && !(torreta && tipo == TipoMovimiento::esperar)) {
        const MovimientoEnemigo p = movimientos[numMovimientos - 1];
        girar(p.nFrame, d, dx != 0 ? dx : p.x / 2, alSuelo(dx != 0 ? p.y / 2 : dy));
    }
    // A non-turret sideways drive such as (3, 0) is stored as (3, 2).
    const int y = !torreta && dx != 0 && dy == 0 ? velocidadSuelo : dy;
    guardarMovimiento(tipo, fin, dx, y, nFrame == -1 ? d : nFrame);
}

int GeneralNivel1::frameApuntando(float h) {
    // Tested in this order, each against the hero's side of the centre.
    static const struct {
        int lado;    // -1 the hero to the left, +1 to the right
        int margen;  // beyond this distance
        int frame;
    } miradas[] = {{-1, 90, 10}, {1, 90, 14}, {-1, 25, 11}, {1, 25, 13}};
    const float c = getCentroX();
    for (const auto& m : miradas)
        if (m.lado * (h - c) > m.margen) return m.frame;
    return 12;
}

void GeneralNivel1::mover(int xCentroJugador) {
    const MovimientoEnemigo* m = avanzarMovimiento();
    if (!m) return;
    const float h = float(xCentroJugador);
    int px = 0, py = 0;
    switch (m->tipo) {
    case TipoMovimiento::recto:
        pasoMovimiento(&px, &py);
        addX(float(px));
        addY(float(py));
        selFrame(m->nFrame);
        break;
    case TipoMovimiento::perseguir:
        // Chasing moves 3 px toward a hero more than 25 px off centre and always 6 px down.
        if (getCentroX() - 25 > h) {
            addX(-3);
            selFrame(16);
        } else if (h > getCentroX() + 25) {
            addX(3);
            selFrame(17);
        } else {
            selFrame(12);
        }
        addY(6);
        break;
    case TipoMovimiento::rectoApuntando:
    case TipoMovimiento::frenar:
    case TipoMovimiento::acelerar:
        pasoMovimiento(&px, &py);
        addX(float(px));
        addY(float(py));
        selFrame(frameApuntando(h));
        break;
    case TipoMovimiento::parar:
        selFrame(frameApuntando(h));
        break;
    // Other kinds neither move the sprite nor change its frame.
    default:
        break;
    }
}

void GeneralNivel1::duplicarEnFila(GeneralNivel1* guia, int retardo, int offsetX, int offsetY) {
    if (!guia || guia == this) return;
    setActivo(1);
    setX(guia->getX() + float(offsetX));
    setY(guia->getY() + float(offsetY));
    // The follower's own table and its cursor are cleared so it is rebuilt from nothing.
    ciclos = 0;
    numMovimientos = 0;
    movimientoActual = -1;
    // With the table empty no brake is added; while this stop runs, mover keeps the frame aimed at
    // the hero.
    addMovimiento(TipoMovimiento::parar, retardo, 1, 1, -1);
    // The leader's end cycles moved by the delay, entry for entry: the
    // follower repeats the leader exactly, whatever the entries' lengths.
    for (int i = 0; i < guia->getNumMovimientos(); i++)
        guardarMovimiento(guia->getMovimiento_Tipo(i), guia->getMovimiento_Ciclos(i) + retardo,
                          guia->getMovimiento_X(i), guia->getMovimiento_Y(i), guia->getMovimiento_nFrame(i));
}

int GeneralNivel1::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    // The row matching tipoElemento, or the fallback, applies the hit and returns the hits left.
    return Muerte::de(muertes, tipoElemento, muerteSinTipo).golpear(*this, audio, juego, explosion);
}

void GeneralNivel1::iniciar() { Enemigo::iniciar(); }
