#pragma once
#include <SDL.h>

class Elemento;

// A boss's life bar at the top of the play area: its name as a yellow
// label with a black shadow, a frame, and a 60 x 8 bar cut from the right
// to the share of life left. Owns its three pictures.
class BarraVidaEnemigo {
public:
    static const int ancho = 60;
    static const int alto = 8;

    // (x, y) is the centre of the bar; `screen` gives only the label's
    // pixel format.
    BarraVidaEnemigo(SDL_Surface* screen, const char* nombre, int total, int x, int y);
    ~BarraVidaEnemigo();
    BarraVidaEnemigo(const BarraVidaEnemigo&) = delete;
    BarraVidaEnemigo& operator=(const BarraVidaEnemigo&) = delete;

    // A full bar of `t` (at least 1, so the share is always defined).
    void setTotalVida(int t);
    void actualizarVida(int v) { vida = v; }
    // Moves the bar alone: the label and the frame stay.
    void setPosicion(int x, int y);
    // Label, frame, then the bar cut to vida / totalVida.
    void dibujar(SDL_Surface* surface);
    // Width of the bar for the life shown, 0 to 60.
    int anchoVida() const;
    // The label picture: yellow letters outlined in black on a keyed-out
    // ground; null for an empty name. The caller frees it.
    static SDL_Surface* crearTextoConSombra(SDL_Surface* screen, const char* nombre);

    int vida;
    int totalVida;
    SDL_Rect recorte = {0, 0, ancho, alto};
    SDL_Rect posicionBarra = {0, 0, 0, 0};
    Elemento* limite = nullptr;
    Elemento* etiqueta = nullptr;
    SDL_Surface* imagenBarra = nullptr;
};
