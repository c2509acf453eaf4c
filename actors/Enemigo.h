#pragma once
#include <SDL.h>

#include "Agregador.h"
#include "Elemento.h"

class Audio;
class Explosion;
class Juego;

// Kinds of movement of an enemy's movement table. Values 6 and above never
// move the enemy; which kinds a class plays is the class's business.
namespace TipoMovimiento {
enum : int {
    recto = 0,           // (dx, dy) every cycle
    perseguir = 1,       // toward the hero's centre x, down
    parar = 2,           // stand still
    rectoApuntando = 3,  // (dx, dy) while aiming at the hero
    frenar = 4,          // a half, then a third of (dx, dy)
    acelerar = 5,        // a third, then a half of (dx, dy)
    esperar = 6,         // no movement at all
};
}

// One entry of the movement table.
struct MovimientoEnemigo {
    int tipo;    // TipoMovimiento
    int ciclos;  // enemy cycle at which it ends; Enemigo::sinFin never
    int x;       // step per cycle
    int y;
    int nFrame;  // frame to show; -1 lets the kind work it out
};

// One entry of the shot table.
struct DisparoProgramado {
    int ciclo;  // enemy cycle at which it is due
    int tipo;   // shot kind (TipoElemento)
    int mov;    // firing pattern (MovDisparo)
};

// The enemy base: a sprite with its own cycle counter, a timed movement
// table, a table of scheduled shots and the pick-up it drops when it dies.
// Each kind has its own addMovimiento, mover, dibujar, iniciar and
// addImpactosParaMorir, called by name; the helpers below are the rules
// they all share.
class Enemigo : public Elemento {
public:
    static constexpr int maxMovimientos = 50;
    static constexpr int maxDisparos = 50;
    static constexpr int sinFin = 9999;  // end cycle of a movement that never ends

    Enemigo();
    explicit Enemigo(int n);

    int ciclos = 0;
    int numMovimientos = 0;
    int movimientoActual = -1;
    MovimientoEnemigo movimientos[maxMovimientos] = {};
    int numDisparos = 0;
    int disparoActual = -1;  // last entry written, or the one found due
    DisparoProgramado disparos[maxDisparos] = {};
    int tipoRegalo = TipoAgregador::ninguno;

    // `cantidad` shots of kind `tipo` and pattern `mov`, the i-th due at
    // cycle ciclo + intervalo * i. Whatever does not fit in the table is
    // dropped.
    void addDisparo(int ciclo, int tipo, int mov, int cantidad, int intervalo);
    // True when a stored shot is due on this very cycle; the first such
    // entry becomes the current shot.
    bool comprobarDisparo();
    int getTipo_Disparo();
    int getMov_Disparo();

    int getTipoRegalo() { return tipoRegalo; }
    void setTipoRegalo(int t) { tipoRegalo = t; }
    void resetearCiclos() { ciclos = 0; }
    int getNumMovimientos() { return numMovimientos; }
    int getMovimiento_Tipo(int i);
    int getMovimiento_Ciclos(int i);
    int getMovimiento_X(int i);
    int getMovimiento_Y(int i);
    int getMovimiento_nFrame(int i);

    // Stores a movement by the shared rule: `duracion` cycles after the
    // end of the last entry (-1: never ends). Kinds that insert entries of
    // their own build on finMovimiento and guardarMovimiento.
    void addMovimiento(int tipo, int duracion, int dx, int dy, int nFrame);
    // End cycle of a movement of `duracion` appended now.
    int finMovimiento(int duracion);
    // Appends an entry with its end cycle already worked out; false, and
    // nothing stored, when the table is full.
    bool guardarMovimiento(int tipo, int fin, int dx, int dy, int nFrame);
    bool tablaMovimientosLlena() { return numMovimientos >= maxMovimientos; }
    // Start cycle of entry i: the end of the one before, 0 for the first.
    int inicioMovimiento(int i);

    // The first steps of every table-driven mover: the cycle counts and the
    // entry whose window holds it becomes the active one. Returns the
    // active entry, or null while there is none.
    MovimientoEnemigo* avanzarMovimiento();
    // The step of the active entry for recto, rectoApuntando, frenar and
    // acelerar (braking and accelerating by the cycles since its start);
    // false, with no step, for any other kind or with no active entry.
    bool pasoMovimiento(int* pasoX, int* pasoY);

    // The reset every kind's iniciar begins with: inactive, cycle 0, both
    // tables emptied, no gift.
    void iniciar();

    // Common death once the hits have run out: the sound, the points, the
    // HUD redraw, inactive, and the explosion at the centre (taken before
    // anything changes). The kind resets itself with its own iniciar after
    // it, having kept the hits left for its result.
    void morir(Audio* audio, Juego* juego, Explosion* explosion, int sonido, int puntos, int tipoExplosion);
    // What every death gives, the bosses' too: its sound, its points and the
    // HUD redraw. Either of `audio` and `juego` may be null.
    static void premiarMuerte(Audio* audio, Juego* juego, int sonido, int puntos);

    // Common draw: the current frame blitted whole at the truncated position,
    // with no anchor, blink or curtain; with `conAlpha` the frame first gets
    // the sprite's opacity.
    void volcar(SDL_Surface* destino, bool conAlpha);
};
