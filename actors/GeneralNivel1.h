#pragma once
#include "Enemigo.h"

// The generic small flyer that steers by its movement table. It shows one of
// 16 direction frames (direction d points d x 22.5 degrees counter-clockwise
// from right; 16 is standing), turns through the directions in between when
// its heading changes, chases or aims at the hero and brakes before it
// stops. Frames: 0 to 15 the directions, 16 chasing to the left (also
// standing), 17 chasing to the right. Also the base of the turning vehicles,
// which store their movements by the ground rule below.
class GeneralNivel1 : public Enemigo {
public:
    static constexpr int numDirecciones = 16;
    static constexpr int parado = 16;  // direction of a step (0, 0)
    static constexpr int duracionPasoGiro = 3;
    static constexpr int duracionFrenada = 10;
    static constexpr int alargueParada = 5;  // cycles a braked stop gains

    GeneralNivel1();
    explicit GeneralNivel1(int n);

    // The direction of a step, from the signs of dx and dy alone.
    static int direccionMovimiento(int dx, int dy);
    // 1 when turning up (d + 1, 15 wrapping to 0) takes `desde` to `hasta` in
    // no more steps than turning down, else 0.
    static int direccionCircular(int desde, int hasta);

    // Appends a movement of `ciclos` cycles (-1: endless). Frame -1 shows the
    // direction of (dx, dy), and a moving kind then first turns from the last
    // entry's frame in steps of 3 cycles, which come out of the movement's
    // own duration. A stop first brakes for 10 cycles, and with its braking
    // it lasts 5 cycles longer than asked.
    void addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame);
    // One cycle: the active entry moves the enemy and picks its frame;
    // `xCentroJugador` is the hero's centre x.
    void mover(int xCentroJugador);
    // This enemy follows `guia`: active at its position plus the offsets, it
    // waits `retardo` cycles aiming, then plays the leader's table
    // `retardo` cycles later. Its shot table is left as it is.
    void duplicarEnFila(GeneralNivel1* guia, int retardo, int offsetX, int offsetY);
    // One hit; at 0 or below it dies: 10 points, its kind's sound and
    // explosion, reset. Returns the hits left.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive with both tables empty and no gift; the hits stay.
    void iniciar();

protected:
    // The ground vehicles' store: every kind turns (a turret vehicle not
    // before `esperar`), a vertical step of 0 or 1 in the turn becomes 2 and
    // nothing brakes. Without `torreta`, a sideways drive (dy 0) is stored
    // drifting down at 2 px per cycle with the ground.
    void addMovimientoTerrestre(int tipo, int ciclos, int dx, int dy, int nFrame, bool torreta);

private:
    // Appends the turn steps from frame `desde` to direction `hasta`, each a
    // `recto` of 3 cycles at (pasoX, pasoY) showing the frame reached; none
    // unless both are one of the 16 directions.
    void girar(int desde, int hasta, int pasoX, int pasoY);
    // The frame that looks down toward the hero's centre x `h`.
    int frameApuntando(float h);
};
