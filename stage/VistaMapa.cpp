/*
 * Keeps a byte map of tiles scrolling and on screen: leerMapa gives the cells, cargarTiles fills
 * the picture slots that each cell byte indexes, avanzar moves the top row and pixel offset once a
 * frame, and dibujar paints the 13 x 13 window from those two numbers. liberarTiles frees the
 * slots again.
 */
#include "VistaMapa.h"

#include <cstdio>

#include "Elemento.h"
#include "Fotos.h"

void VistaMapa::avanzar(int& fila, int& desplazamiento, int velocidad, int filaVuelta) {
    desplazamiento += velocidad;
    // Offset 38 plus speed 4 gives 42: it restarts at 0, the 2 extra pixels are lost, and fila
    // moves up one row of 13 cells.
    if (desplazamiento >= lado) {
        desplazamiento = 0;
        fila -= columnas;
    }
    // Checked after the step, so fila 13 stepping to 0 wraps to filaVuelta at once.
    if (fila <= 0) {
        fila = filaVuelta;
        desplazamiento = 0;
    }
}

void VistaMapa::dibujar(SDL_Surface* screen, const std::string& mapa, int fila, int desplazamiento,
                        Elemento* const* tiles, int nTiles) {
    const long tam = long(mapa.size());
    for (int i = 0; i < columnas; i++) {
        for (int j = 0; j < columnas; j++) {
            // Cell of view row i, column j: fila 26, i 2, j 3 gives 26 + 26 + 3 = 55.
            const long c = long(fila) + columnas * i + j;
            if (c < 0 || c >= tam) continue;
            const int t = static_cast<unsigned char>(mapa[size_t(c)]);
            // Slots run 0 to nTiles inclusive, as cargarTiles fills them.
            if (t > nTiles || !tiles[t]) continue;
            Elemento* tile = tiles[t];
            tile->selFrame(0);
            tile->x = float(lado * j);
            // Row 0 sits one tile up, at y -40 with offset 0, and slides down as the offset grows.
            tile->y = float(desplazamiento + lado * (i - 1));
            tile->dibujar(screen);
        }
    }
}

std::string VistaMapa::leerMapa(const char* archivo, int celdas) {
    std::string mapa;
    if (!Fotos::leer(archivo, "mapa.map", "Error al descomprimir!\n", mapa)) return mapa;
    if (mapa.size() < size_t(celdas)) {
        std::printf("Mapa incompleto en %s: %lu de %d celdas; el resto se completa con la baldosa 0\n", archivo,
                    static_cast<unsigned long>(mapa.size()), celdas);
        mapa.resize(size_t(celdas), '\0');
    }
    // A longer entry is cut back to exactly celdas.
    mapa.resize(size_t(celdas));
    return mapa;
}

void VistaMapa::cargarTiles(const char* archivo, Elemento* const* tiles, int n) {
    for (int d = 0; d <= n; d++) {
        char entrada[32];
        std::snprintf(entrada, sizeof entrada, "tiles\\tile%d.zimb", d);
        Fotos::poner(tiles[d], 0, Fotos::cargar(archivo, entrada));
    }
}

void VistaMapa::liberarTiles(Elemento* const* tiles, int n) {
    for (int d = 0; d <= n; d++) Fotos::quitar(tiles[d], 0);
}
