#pragma once
#include <SDL.h>

#include <string>

class Elemento;

// What the mission map and the water map share: a byte map of 13 cells a
// row, read from a map archive, shown as a view of 13 x 13 tiles of 40
// pixels that scrolls toward the start of the file and loops.
class VistaMapa {
public:
    static constexpr int columnas = 13;
    static constexpr int celdasVista = 169;  // one view, and one zone, of 13 rows
    static constexpr int lado = 40;

    // One frame of scroll: the offset grows by the speed; a whole tile brings
    // the previous map row in at the top (the excess pixels are dropped), and
    // reaching the first row jumps back to `filaVuelta`.
    static void avanzar(int& fila, int& desplazamiento, int velocidad, int filaVuelta);
    // Draws the view whose top-left cell is `fila`; row 0 hangs one tile above
    // the play area. A cell outside the map, or naming a tile above `nTiles`,
    // draws nothing.
    static void dibujar(SDL_Surface* screen, const std::string& mapa, int fila, int desplazamiento,
                        Elemento* const* tiles, int nTiles);
    // The "mapa.map" entry of `archivo` as exactly `celdas` cells: a shorter
    // entry is completed with tile 0 after a line saying so, a longer one is
    // cut. Empty when the entry cannot be read.
    static std::string leerMapa(const char* archivo, int celdas);
    // Tile d of the archive ("tiles\tile<d>.zimb") into frame 0 of slot d,
    // for d = 0 to n; what a slot held before is freed.
    static void cargarTiles(const char* archivo, Elemento* const* tiles, int n);
    // Frees the pictures of slots 0 to n.
    static void liberarTiles(Elemento* const* tiles, int n);
};
