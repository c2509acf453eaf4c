#pragma once
#include <SDL.h>

#include <string>

class Elemento;
class Juego;

// The vertically scrolling tile map of a mission, with the roadside decor of
// the second mission and the boss background of the first and third.
class Mapa {
public:
    static constexpr int numTiles = 130;
    static constexpr int celdas = 2600;       // 200 rows of 13 cells
    static constexpr int filaInicio = 2431;   // the file's last 13 rows: the start
    static constexpr int zonaMaxima = 14;
    static constexpr int numDecorados = 6;

    Mapa();
    ~Mapa();
    Mapa(const Mapa&) = delete;
    Mapa& operator=(const Mapa&) = delete;

    // The map, tiles and boss background of a level; the surface is not used.
    void CargarNivel(int nivel, SDL_Surface* screen);
    void unLoad();
    // The map restarts at zone `zona` (13 rows of 13 tiles from the start), at
    // speed 2, without decor. A zone outside 0 to 14 is refused.
    void iniciar(int zona);
    void dibujarMapa(SDL_Surface* screen);
    // Draws without scrolling.
    void dibujarTilesMapa(SDL_Surface* screen);
    // The palm trees and street lamps that ride on the map (level 2 only).
    void dibujarElementos(SDL_Surface* screen, Juego* juego);
    // The first free palm tree (TipoElemento::palmera) or street lamp
    // (TipoElemento::farola), or -1.
    int elementoLibre(int codigo);
    void dibujarFinal(SDL_Surface* screen, Juego* juego);
    void setVelocidad(int v) { velocidad = v; }
    void play() { velocidad = 2; }
    // One archive entry, exactly its bytes; empty (after a line) when it
    // cannot be read.
    static std::string BufferFromRar(const char* archivo, const char* entrada);

    int fila = filaInicio;  // top-left visible cell, a multiple of 13
    int desplazamiento = 0;
    Elemento* tiles[numTiles] = {};
    std::string mapa;
    std::string nTilesTexto;
    int velocidad = 2;
    Elemento* fondoFinal = nullptr;
    int nTiles = 0;  // highest tile number loaded
    Elemento* palmeras[numDecorados] = {};
    Elemento* farolas[numDecorados] = {};

private:
    // The decimal number at the start of the tile-count text, within 0-129.
    int leerNumeroTiles() const;
    void moverDecorado(Elemento* const* decorado, SDL_Surface* screen);
};
