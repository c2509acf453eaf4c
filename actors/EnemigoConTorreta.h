#pragma once
#include "GeneralNivel1.h"

class Jugador;

// A turning ground vehicle whose turret turns toward the hero in 8
// directions (k x 45 degrees counter-clockwise from right); the enemy fire
// rule shoots from the muzzle of the turret drawn last. Frames: 0 to 15 the
// body in the 16 directions, 16 to 23 the turret in the 8 turret directions.
class EnemigoConTorreta : public GeneralNivel1 {
public:
    static constexpr int primerFrameTorreta = 16;

    EnemigoConTorreta();
    explicit EnemigoConTorreta(int n);

    // The ground vehicles' store, but `esperar` brings no turn steps and the
    // vertical step is kept as given.
    void addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame);
    // The body, then the turret turned toward the hero's top-left corner.
    void dibujar(SDL_Surface* destino, Jugador* jugador);
    // Turret direction 0 to 7 chosen at the last draw; -1 before the first.
    int getPosTorreta() { return posTorreta; }
    // One hit; at 0 or below: sound, 220 points, reset and its kind's
    // explosion (a tank's, or a medium one while the map is stopped).
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, tables empty, no gift; a tank gets 16 hits, a yacht 10.
    void iniciar();

    int posTorreta = -1;
};
