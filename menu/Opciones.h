#pragma once
#include <SDL.h>

class Pantalla;

// What a pass of the menu tells the main loop: quit, nothing, a state to
// go to, or a new tick length in milliseconds.
namespace RespuestaMenu {
enum : int {
    salir = -1,
    sinCambio = 0,
    enJuego = 2,
    enComoJugar = 11,
    velocidadRapido = 32,
    velocidadNormal = 42,
    velocidadLento = 52
};
}

// The front-end menu.
class Opciones {
public:
    explicit Opciones(Pantalla* p);

    // One pass of the menu: draws it and reads every pending event.
    int escena();
    // True for the keys of the letters a to z.
    static bool teclaValida(SDLKey tecla) { return tecla >= 97 && tecla <= 122; }

    Pantalla* pantalla;
};
