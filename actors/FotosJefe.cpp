/*
 * Builds the bosses' part sprites: numeradas makes a run of archive entry names, and sprite loads
 * each named entry, in order, as one frame of a new Elemento.
 */
#include "FotosJefe.h"

#include <cstdio>

namespace fotosJefe {

Elemento* sprite(const char* archivo, const std::vector<std::string>& entradas, int capacidad) {
    Elemento* e = new Elemento(capacidad);
    for (const std::string& entrada : entradas) {
        Frame f;
        f.loadFromRAR(archivo, entrada.c_str());
        e->addFrame(f);
    }
    return e;
}

std::vector<std::string> numeradas(const char* raiz, int desde, int hasta, int cifras, const char* sufijo) {
    std::vector<std::string> v;
    for (int i = desde; i <= hasta; i++) {
        char numero[16];
        // %0*d pads i with zeros to `cifras` digits: raiz "a", i 7, cifras 2 gives "a07.zimp".
        std::snprintf(numero, sizeof numero, "%0*d", cifras, i);
        v.push_back(std::string(raiz) + numero + sufijo);
    }
    return v;
}

}  // namespace fotosJefe
