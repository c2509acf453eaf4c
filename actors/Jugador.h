#pragma once
#include <SDL.h>

#include "DisparoJugador.h"
#include "Elemento.h"

class Audio;
class Joystick;
class Juego;

// The hero's states.
namespace EstadoJugador {
enum : int { muriendo = 0, entrando = 1, jugando = 2, muerto = 3, saliendo = 4 };
}

// The hero: read from keyboard and joystick, fires bursts through his own
// shot pool, uses and selects powers, leans, falls when he dies, and shows
// the shield, the clones and the flare of the powers.
// His pictures: 0 and 1 level flight, 2 and 3 right, 4 and 5 left, 6 and 7
// the fall.
class Jugador : public Elemento {
public:
    explicit Jugador(int n);
    ~Jugador();
    Jugador(const Jugador&) = delete;
    Jugador& operator=(const Jugador&) = delete;

    // The shot pool first, then every picture of the hero and his sprites.
    void cargarSprites(SDL_Surface* destino);
    // One cycle of input for the groups allowed; 1 when a power is to be
    // used now (its use already taken away), else 0. Level 0 reads nothing.
    int comprobarTeclas(Juego* juego, Joystick* joystick, Audio* audio, bool mover, bool disparar, bool poderes);
    // One step of `velocidad`, refused once past the edge.
    void moverArriba();
    void moverAbajo();
    void moverIzquierda();
    void moverDerecha();
    // One step of the lean animation.
    void moverJugador(Juego* juego);
    void crearDisparo(Juego* juego, Audio* audio);
    // A death voice unless already falling; then `muriendo`.
    void morir(Audio* audio);
    // For `entrando` he is also placed centred just below the play area.
    void setEstado(int e);
    int getEstado() { return estado; }
    void setMostrarFlare(int v) { mostrarFlare = v != 0; }
    DisparoJugador* getDisparoJugador() { return disparoJugador; }
    // State animation, shadow and hero, then the power timer, the shield or
    // clones and the flare.
    void dibujar(SDL_Surface* destino, Juego* juego, Joystick* joystick, Audio* audio);
    // The hero's own pictures and those of shadow, shield and clones, as
    // Elemento::unLoad frees them.
    void unLoad();

    int estado = EstadoJugador::entrando;
    Elemento* sombra = nullptr;
    Elemento* barrera = nullptr;
    Elemento* clonDerecho = nullptr;
    Elemento* clonIzquierdo = nullptr;
    Elemento* flare = nullptr;
    DisparoJugador* disparoJugador = nullptr;
    bool visible = true;
    bool poderVisible = true;
    bool mostrarFlare = false;
    int contadorInclinacion = 0;
    bool reiniciarInclinacion = true;
    // 0 leaning left, 1 leaning right, 2 level, 3 and 4 coming back from
    // the left and from the right.
    int inclinacion = 2;
    bool alternarYa = false;
    Uint8* teclado = nullptr;
    Sint16 ejeX = 0;
    Sint16 ejeY = 0;
    int disparosRafaga = 0;
    int esperaDisparo = 0;
    int teclaPoderPulsada = 0;
    int teclaSelPulsada = 0;
    int velocidad = 8;
    int teclaArriba = SDLK_UP;
    int teclaAbajo = SDLK_DOWN;
    int teclaDerecha = SDLK_RIGHT;
    int teclaIzquierda = SDLK_LEFT;
    int teclaDisparo1 = SDLK_LCTRL;
    int teclaDisparo2 = SDLK_RCTRL;
    int teclaPoder1 = SDLK_LALT;
    int teclaPoder2 = SDLK_RALT;
    int teclaPoderSel1 = SDLK_1;
    int teclaPoderSel2 = SDLK_2;
    int teclaPoderSel3 = SDLK_3;
    int teclaPoderSel4 = SDLK_4;
    bool movidoDerecha = false;
    bool movidoIzquierda = false;

private:
    void inclinar(int lado);
    void dibujarPoder(SDL_Surface* destino, Juego* juego, Audio* audio);
};
