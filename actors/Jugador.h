#pragma once
#include <SDL.h>

#include "DisparoJugador.h"
#include "Elemento.h"

// The hero's states.
namespace EstadoJugador {
enum : int { muriendo = 0, entrando = 1, jugando = 2, muerto = 3, saliendo = 4 };
}

// The hero, with his own shot pool.
class Jugador : public Elemento {
public:
    explicit Jugador(int n);
    ~Jugador();
    Jugador(const Jugador&) = delete;
    Jugador& operator=(const Jugador&) = delete;

    void cargarSprites(SDL_Surface* screen);
    // For `entrando` he is also placed centred just below the play area.
    void setEstado(int e);
    int getEstado() { return estado; }
    DisparoJugador* getDisparoJugador() { return disparoJugador; }
    void unLoad();

    int estado = EstadoJugador::entrando;
    DisparoJugador* disparoJugador = nullptr;
};
