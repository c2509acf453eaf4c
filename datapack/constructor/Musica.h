#pragma once
#include <string>

#include "Empaquetador.h"

// One tune from its note text, played through fluidsynth with the General
// MIDI soundfont (read once for all the tunes), made safe to sum to mono,
// mastered for the volume the game plays it at and encoded as Ogg Vorbis.
class Musica {
public:
    static bool fabricar(Empaquetador& e, const Pieza& p, Entradas* salida, std::string* error);
    // Reads the soundfont now (a second's work), not when the first tune needs it.
    static void cargarFuente();
};
