/*
 * Keeps the water's tile map, read, advanced and drawn through the same VistaMapa helpers as Mapa,
 * but from one fixed file with all 12 tiles. Where Mapa passes filaInicio to avanzar, this map
 * passes its own last view, which is also the row iniciar starts from.
 */
#include "MapaAgua.h"

#include <vector>

#include "Elemento.h"
#include "Fotos.h"
#include "VistaMapa.h"

namespace {

const char* const archivoAgua = "data/mapaagua.zma";

}  // namespace

MapaAgua::MapaAgua() {
    for (Elemento*& t : tiles) t = new Elemento(1);
}

MapaAgua::~MapaAgua() {
    // The pictures are released before the sprites are deleted.
    const std::vector<Elemento*> todos(tiles, tiles + numTiles);
    Fotos::liberar(todos);
    for (Elemento* e : todos) delete e;
}

void MapaAgua::Cargar(SDL_Surface*) {
    mapa = VistaMapa::leerMapa(archivoAgua, celdas);
    VistaMapa::cargarTiles(archivoAgua, tiles, nTiles);
}

void MapaAgua::dibujarMapa(SDL_Surface* screen) {
    VistaMapa::avanzar(fila, desplazamiento, velocidad, celdas - VistaMapa::celdasVista);
    VistaMapa::dibujar(screen, mapa, fila, desplazamiento, tiles, nTiles);
}

void MapaAgua::iniciar() {
    fila = celdas - VistaMapa::celdasVista;
    desplazamiento = 0;
    velocidad = 2;
}

void MapaAgua::unLoad() { VistaMapa::liberarTiles(tiles, nTiles); }

std::string MapaAgua::BufferFromRar(const char* archivo, const char* entrada) {
    std::string bytes;
    Fotos::leer(archivo, entrada, "Error al descomprimir!\n", bytes);
    return bytes;
}
