#pragma once
#include <SDL.h>

#include <string>

class Elemento;

// The looping water under the second boss's scene: a small tile map of its
// own, 36 rows of 13 cells and 12 tiles.
class MapaAgua {
public:
    static constexpr int numTiles = 12;

    MapaAgua();
    ~MapaAgua();
    MapaAgua(const MapaAgua&) = delete;
    MapaAgua& operator=(const MapaAgua&) = delete;

    // The map and its tiles; the view carries on from where it was. The
    // surface is not used.
    void Cargar(SDL_Surface* screen);
    void dibujarMapa(SDL_Surface* screen);
    void iniciar();
    void unLoad();
    void setVelocidad(int v) { velocidad = v; }
    static std::string BufferFromRar(const char* archivo, const char* entrada);

    int fila = 299;  // celdas - 169
    int desplazamiento = 0;
    Elemento* tiles[numTiles] = {};
    int celdas = 468;
    std::string mapa;
    int velocidad = 1;
    int nTiles = numTiles - 1;
};
