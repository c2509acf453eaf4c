#include "FotosJefe.h"

#include <algorithm>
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
        std::snprintf(numero, sizeof numero, "%0*d", cifras, i);
        v.push_back(std::string(raiz) + numero + sufijo);
    }
    return v;
}

void liberar(const std::vector<Elemento*>& sprites) {
    std::vector<SDL_Surface*> liberadas;
    for (Elemento* e : sprites) {
        if (!e) continue;
        for (Frame& f : e->listaFrames) {
            if (f.surface && std::find(liberadas.begin(), liberadas.end(), f.surface) == liberadas.end()) {
                liberadas.push_back(f.surface);
                SDL_FreeSurface(f.surface);
            }
            f.surface = nullptr;
        }
    }
}

}  // namespace fotosJefe
