#pragma once
#include <string>

#include "Empaquetador.h"

// A tile map from its text: a legend that builds each tile from a few SVG
// parts, and the rows of the map. Makes "mapa.map", "ntiles.dsc" (unless
// the recipe says ntiles=no) and the tiles "tiles\tile%d.zimb".
class Mapas {
public:
    static bool fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error);
};
