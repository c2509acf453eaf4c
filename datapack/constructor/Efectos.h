#pragma once
#include <string>

#include "Empaquetador.h"

// Sound effects synthesized from the parameter sets of a text file, one
// entry "<name>.zsog" per set, mastered for the game's volume where the set
// gives it (else scaled to its peak) and encoded as Ogg Vorbis.
class Efectos {
public:
    static bool fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error);
    // The builder run as "--voz <voice> <text> <pitch> <rate> <range>" says
    // one voice: writes its sample rate (32 bits) and its 16-bit samples to
    // standard output. 0 when it said it.
    static int decir(int argc, char** argv);
};
