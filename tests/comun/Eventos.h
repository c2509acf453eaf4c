#pragma once
// Test helpers shared by every test program: input pushed into SDL's event
// queue, and what a call prints.
#include <SDL.h>

#include <functional>
#include <string>

#include "comun/SalidaJuego.h"

namespace comun {

inline void pulsarTecla(SDLKey tecla) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = tecla;
    SDL_PushEvent(&e);
}

inline void pulsarBoton(int boton) {
    SDL_Event e = {};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.type = SDL_JOYBUTTONDOWN;
    e.jbutton.state = SDL_PRESSED;
    e.jbutton.button = Uint8(boton);
    SDL_PushEvent(&e);
}

inline void moverEje(int eje, Sint16 valor) {
    SDL_Event e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = Uint8(eje);
    e.jaxis.value = valor;
    SDL_PushEvent(&e);
}

inline void cerrarVentana() {
    SDL_Event e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// Drops every event waiting in the queue.
inline void vaciarEventos() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

// What `f` prints on standard output; a failed test shows it.
inline std::string salidaDe(const std::function<void()>& f) { return SalidaJuego::capturar(f); }

}  // namespace comun
