#pragma once
#include <SDL.h>

#include "Balon.h"
#include "Elemento.h"

class Audio;
class Juego;
class Jugador;

// The hero's shot types, kept in Juego.
namespace TipoDisparoJugador {
enum : int { disparoNormal = 0, disparoLaser = 1, disparoTriple = 2 };
}

// The hero's shot pool: his bullets, the countdown of the triple shot and
// the balls of the amarillo power. A bullet is free while inactive.
class DisparoJugador {
public:
    static const int numDisparos = 40;
    static const int numBalones = 25;
    static const int voleasTriples = 70;

    DisparoJugador();
    ~DisparoJugador();
    DisparoJugador(const DisparoJugador&) = delete;
    DisparoJugador& operator=(const DisparoJugador&) = delete;

    // One volley of the current shot type from the hero's place, the clones'
    // shots while they run, and the shot sound. A full pool skips bullets.
    void crear(Audio* audio, Jugador* jugador, Juego* juego);
    // Every bullet in flight moves and is drawn; past the top it is freed.
    void mover(SDL_Surface* destino);
    // Every bullet free and the triple shot full again; the balls stay.
    void iniciar();
    // The free bullet with the highest index, or -1.
    int elementoLibre();
    Elemento* getDisparo(int i) { return i >= 0 && i < numDisparos ? balas[i] : nullptr; }
    Balon* getBalon(int i) { return i >= 0 && i < numBalones ? balones[i] : nullptr; }

    Elemento* balas[numDisparos];
    int contadorTriple = voleasTriples;
    Balon* balones[numBalones];
};
