#pragma once
#include <SDL.h>

#include "Elemento.h"

// The one owner of every explosion animation: a fixed array of sprites
// split into one pool per kind (two pools serve two kinds each), played in
// a ground pass and an air pass each frame, and the death bursts of the
// first two bosses.
class Explosion {
public:
    static constexpr int numExplosiones = 207;

    // Loads every pool's pictures; the surface is not used.
    explicit Explosion(SDL_Surface* screen);
    ~Explosion();
    Explosion(const Explosion&) = delete;
    Explosion& operator=(const Explosion&) = delete;

    // Index within the kind's pool of the free sprite to use (the highest
    // inactive one), or -1 when the pool is full or the kind has none.
    int elementoLibre(int tipo);
    // Starts an explosion of kind `tipo` centred at (x, y); nothing when the
    // kind has no pool or its pool is full.
    void crearExplosion(int tipo, float x, float y);
    // Death bursts of the level-1 and level-2 bosses at their position.
    void crearExplosionJefe1(float x, float y);
    void crearExplosionJefe2(float x, float y);
    void dibujarExplosionTierra(SDL_Surface* destino);
    void dibujarExplosionAire(SDL_Surface* destino);
    // The volleys of the running boss burst (the ground pass calls it).
    void dibujarExplosionJefe();
    // Every explosion and the boss burst gone.
    void iniciar();
    // Frees every picture, each once.
    void unLoad();

    Elemento* restosJefe1 = nullptr;
    Elemento* restosJefe2 = nullptr;
    Elemento* explosiones[numExplosiones] = {};
    int ciclos = 0;  // ground passes since the last iniciar
    float xJefe = 0;
    float yJefe = 0;
    bool explosionJefe = false;
    bool primeraExplosionJefe = false;
    int tipoJefe = 0;

private:
    void crearExplosionJefe(int tipo, float x, float y);
    void pasarReserva(int reserva, SDL_Surface* destino);
    void pasarCoches(int reserva, SDL_Surface* destino);
    void pasarExplosion(Elemento* e, int reserva, SDL_Surface* destino);
    void terminar(Elemento* e, int reserva);
    void pasar(const int (*orden)[2], int numOrden, SDL_Surface* destino);
};
