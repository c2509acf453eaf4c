#pragma once
#include <string>
#include <vector>

// Says the effects' voices with espeak-ng. espeak-ng carries state from one
// utterance to the next (its pitch flutter runs on), so a voice said after
// another would depend on the order the threads reach them: each voice is
// said by a fresh process. A helper, this program run as "--voces", starts
// once and readies espeak-ng; for each voice it forks a copy of itself
// that says it, which costs a fork and not a program's start.
class Locutor {
public:
    struct Voz {
        std::string voz;  // espeak-ng's name: "es", "es+m3" ...
        std::string texto;
        int tono = 50, rapidez = 170, rango = 50;
    };

    // The voice's 16-bit samples and their rate; false with a message.
    static bool decir(const Voz& v, std::vector<short>* muestras, int* frecuencia, std::string* error);

    // The helper: serves the voices asked on standard input (a socket)
    // until the builder closes it.
    static int servir();
};
