#pragma once
#include <SDL.h>

#include <vector>

#include "Elemento.h"

class Audio;
class Explosion;
class Jugador;

// Firing patterns of DisparosEnemigos::crearDisparo. Directions count
// 22.5 degrees counter-clockwise from right: 0 right, 4 up, 8 left, 12 down.
namespace MovDisparo {
enum : int {
    direccion0 = 0,
    direccion1 = 1,
    direccion2 = 2,
    direccion3 = 3,
    direccion4 = 4,
    direccion5 = 5,
    direccion6 = 6,
    direccion7 = 7,
    direccion8 = 8,
    direccion9 = 9,
    direccion10 = 10,
    direccion11 = 11,
    direccion12 = 12,
    direccion13 = 13,
    direccion14 = 14,
    direccion15 = 15,
    direccionTorreta = 16,  // direction 2n of turret direction n (0 to 7)
    apuntado = 17,          // at the hero's centre
    dobleVertical = 18,     // two straight down, 28 px either side
    abanico5 = 19,
    estrella6 = 20,
    diagonales = 21,
    haciaDestino = 22,  // at (destinoX, 550)
    cuatroRafagas = 23,
    abanico3 = 24,
    barrido = 25,
    rafaga = 26,  // five aimed shots of fixed kinds
    abanico3Estrecho = 27,
    dosRafagas = 28,
    cruz = 29,
    circulo8 = 30,
};
}

// One queued crearDisparo call, fired when the shots' counter reaches `ciclo`.
struct DisparoRetardado {
    int tipo;
    int mov;
    int x;
    int y;
    int destinoX;
    int n;
    int ciclo;
};

// The one owner of every enemy shot: six fixed pools of shot sprites, one
// per shot kind, the firing patterns and the queue of delayed shots.
class DisparosEnemigos {
public:
    static constexpr int numDirecciones = 16;

    // The hero is the target of the aimed shots.
    explicit DisparosEnemigos(Jugador* jugador);
    ~DisparosEnemigos();
    DisparosEnemigos(const DisparosEnemigos&) = delete;
    DisparosEnemigos& operator=(const DisparosEnemigos&) = delete;

    // Fires pattern `mov` with shots of kind `tipo` from (x, y): x is the
    // shots' horizontal centre, y their top. `destinoX` is read only by
    // haciaDestino, `n` only by direccionTorreta.
    void crearDisparo(int tipo, int mov, float x, float y, float destinoX, int n);
    // The same call, `retardo` move passes from now.
    void crearDisparoRetardado(int tipo, int mov, float x, float y, float destinoX, int n, int retardo);
    // Fires the queued calls that are due and drops them from the queue.
    void lanzarDisparoRetardado();
    void vaciarDisparoRetardado();
    // Index of the free sprite to use in the pool of shot kind `tipo` (the
    // highest inactive one); -1 when the pool is full or `tipo` is no shot
    // kind.
    int elementoLibre(int tipo);
    // One pass: counts, fires the due delayed shots, moves, culls and
    // draws every shot.
    void moverDisparo(SDL_Surface* destino);
    // 1 when a shot touched the hero, and that shot is gone; else 0.
    int colisionConJugador();
    // The hero's shot `disparo` against the shots that can be shot down; one
    // hero shot brings down one enemy shot at most.
    void colisionConDisparosJugador(Elemento* disparo, Explosion* explosion, Audio* audio);
    // Every shot and every delayed shot gone; the counter starts again.
    void iniciar();
    // Frees every picture, each once.
    void unLoad();
    float getSeno(int k);
    float getCoseno(int k);

    std::vector<DisparoRetardado> retardados;
    Elemento* balasEnemigo1[40] = {};
    Elemento* balasEnemigo2[40] = {};
    Elemento* balasEnemigo3[40] = {};
    Elemento* balasRotatorias[30] = {};
    Elemento* pompasGr[5] = {};
    Elemento* pompasPeq[5] = {};
    int ciclos = 0;  // move passes since construction or iniciar
    float seno[numDirecciones];
    float coseno[numDirecciones];
    Jugador* jugador;

private:
    Elemento* libre(int tipo);
    void disparoEnDireccion(int tipo, int k, float x, float y);
    void disparoHacia(int tipo, float x, float y, float destinoX, float destinoY);
    void dobleVerticalDe(int tipo, float x, float y);
    void rafagaDe(float x, float y);
};
