#pragma once
#include <string>

#include "Empaquetador.h"

// Sound effects synthesized from the parameter sets of a text file, one
// entry "<name>.zsog" per set, mastered for the game's volume where the set
// gives it (else scaled to its peak) and encoded as Ogg Vorbis.
class Efectos {
public:
    static bool fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error);
};
