/*
 * Moves pictures in and out of an Elemento's frame slots. poner frees the surface a slot held
 * unless it is the incoming one, then hands over to compartir, which stores the frame. quitar
 * empties one slot and frees its picture. liberar first gathers the distinct surfaces of many
 * sprites through apartar, which nulls every slot, and then frees each surface once. leer copies
 * an archive entry into a string and frees the buffer textoDeRar returned.
 */
#include "Fotos.h"

#include <algorithm>
#include <cstdlib>

#include "Descomprimir.h"
#include "Elemento.h"

Frame Fotos::cargar(const char* archivo, const char* entrada) {
    Frame f;
    f.loadFromRAR(archivo, entrada);
    return f;
}

void Fotos::compartir(Elemento* e, int i, Frame f) {
    if (!e || i < 0 || i >= e->frames) return;
    e->addFrame(i, f);
    // framesCargados only grows: storing slot 4 when it is 2 makes it 5, while storing slot 1
    // leaves it at 2.
    if (e->framesCargados <= i) e->framesCargados = i + 1;
}

void Fotos::poner(Elemento* e, int i, Frame f) {
    if (!e || i < 0 || i >= e->frames) {
        f.unLoad();
        return;
    }
    SDL_Surface* vieja = e->listaFrames[size_t(i)].surface;
    // Putting back the very surface the slot already holds must not free it, or the slot would be
    // left pointing at a freed picture.
    if (vieja && vieja != f.surface) SDL_FreeSurface(vieja);
    compartir(e, i, f);
}

void Fotos::quitar(Elemento* e, int i) {
    if (!e || i < 0 || i >= e->frames) return;
    e->listaFrames[size_t(i)].unLoad();
    e->transparentes[size_t(i)] = 0;
}

void Fotos::liberar(const std::vector<Elemento*>& sprites) {
    std::vector<SDL_Surface*> fotos;
    for (Elemento* e : sprites) apartar(e, fotos);
    for (SDL_Surface* s : fotos) SDL_FreeSurface(s);
}

void Fotos::apartar(Elemento* e, std::vector<SDL_Surface*>& fotos) {
    if (!e) return;
    for (Frame& f : e->listaFrames) {
        if (f.surface && std::find(fotos.begin(), fotos.end(), f.surface) == fotos.end()) fotos.push_back(f.surface);
        f.surface = nullptr;
    }
}

bool Fotos::leer(const char* archivo, const char* entrada, const char* mensaje, std::string& bytes) {
    unsigned long tam = 0;
    char* datos = textoDeRar(archivo, entrada, mensaje, &tam);
    if (!datos) {
        bytes.clear();
        return false;
    }
    bytes.assign(datos, tam);
    std::free(datos);
    return true;
}
