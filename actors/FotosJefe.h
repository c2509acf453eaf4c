// Pictures of the bosses' part sprites: loaded from their archive, and
// freed by their owner.
#pragma once
#include <string>
#include <vector>

#include "Elemento.h"

namespace fotosJefe {

// A new sprite of `capacidad` frames holding the entries in frame order.
Elemento* sprite(const char* archivo, const std::vector<std::string>& entradas, int capacidad);
// "<raiz><i><sufijo>" for i from `desde` to `hasta`, each number printed
// with at least `cifras` digits.
std::vector<std::string> numeradas(const char* raiz, int desde, int hasta, int cifras = 1,
                                   const char* sufijo = ".zimp");

}  // namespace fotosJefe
