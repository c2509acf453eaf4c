#pragma once
#include <SDL.h>

#include "Fuente.h"

class Elemento;
class Intercom;
class Juego;

// The HUD: the 130-pixel band at x 510 beside the play area, with lives,
// score, the power bar and powers left, the selected power, the intercom
// light, the caller's portrait behind its gates, and the mission's label and
// name. A text is rendered again only when its value changes.
class Barra {
public:
    static constexpr int numRetratos = 4;
    static constexpr int numIconosVida = 7;

    explicit Barra(Juego* juego);
    ~Barra();
    Barra(const Barra&) = delete;
    Barra& operator=(const Barra&) = delete;

    // Draws the HUD for this frame; it also takes the power bar from 3 to 4
    // and, after the blink, back to 0.
    void dibujarBarra(SDL_Surface* screen, Juego* juego, Intercom* intercom);
    int xEnPantalla(int x) { return anchoPantalla == 640 ? x : x * anchoPantalla / 640; }
    int yEnPantalla(int y) { return altoPantalla == 480 ? y : y * altoPantalla / 480; }
    // Frees the band's pictures and texts; the portraits stay.
    void unLoad();
    // The portrait of a caller (1, 2, 4 or 5), or null.
    Elemento* retratoDe(int personaje);

    Elemento* fondo = nullptr;
    Elemento* iconosVida[numIconosVida] = {};
    Elemento* spriteBarraPoder = nullptr;
    Elemento* luz = nullptr;
    Elemento* iconoPoder = nullptr;
    Elemento* compuertas = nullptr;
    Elemento* textoPuntos = nullptr;
    Elemento* textoPoderes = nullptr;
    Elemento* textoNumeroFase = nullptr;
    Elemento* textoNombreFase = nullptr;
    Elemento* textoHablante = nullptr;
    int puntosMostrados = -1;
    int poderesMostrados = -1;
    int nivelMostrado = -1;
    int hablanteMostrado = 1;
    int contadorParpadeo = 120;  // draws since the bar filled; above 80 at rest
    int anchoPantalla = 640;
    int altoPantalla = 480;
    int tamTitulo = 9;
    int tamPuntos = 16;
    int tamPoderes = 17;
    // Portraits of the callers 1, 2, 4 and 5: frames 0-3 the gates opening,
    // 4-7 talking, 8-11 the gates closing.
    Elemento* retratos[numRetratos] = {};

private:
    void dibujarRetrato(Juego* juego, Intercom* intercom, SDL_Surface* screen);
    void dibujarPoderes(Juego* juego, SDL_Surface* screen);
    // Frame 0 of a text sprite becomes a new rendering; the old one is freed.
    void rotular(Elemento* texto, int tamano, const char* cadena, bool amarillo);

    Fuente fuente;
};
