#pragma once
#include "Enemigo.h"

class Audio;
class Explosion;
class Juego;

// A beach tower beside the first boss. Closed it cannot be hit; opened by
// the boss scene, it swings open, can be hit while open, fires the shots
// the scene scheduled and closes again after 180 open draws.
// Frames: 0 closed, 1 and 2 half open, 3 to 6 open (the swing), 7 hit.
class TorreBalneario : public Enemigo {
public:
    static const int impactos = 50;
    static const int puntos = 500;
    static const int drawsAbierta = 180;
    static const int frameImpacto = 7;

    TorreBalneario();
    explicit TorreBalneario(int n);

    // Closed, inactive, cycle 0, no shots, 50 hits.
    void iniciar();
    void abrirTorre();
    // Starts closing from frame 3 and forgets every scheduled shot.
    void cerrarTorre();
    void dibujar(SDL_Surface* surface);
    // One hit; the hits left. The last one: sound, points, the HUD redraw,
    // inactive, and its wreck explosion at its centre.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);

    int impacto = 0;
    int oscilando = 0;
    int cerrando = 0;
    bool abierta = false;
    int tiempoAbierta = drawsAbierta;
    int paso = 1;
};
