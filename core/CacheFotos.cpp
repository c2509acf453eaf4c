/*
 * Decodes each archive picture once per distinct byte content: identical entries share the first
 * frame's surface, each given frame adding one reference.
 */
#include "CacheFotos.h"

#include <cstdlib>

#include "Descomprimir.h"
#include "LecturaImagen.h"

CacheFotos::~CacheFotos() {
    for (auto& v : vistas_) v.second.unLoad();
}

Frame CacheFotos::cargar(const char* archivo, const char* entrada) {
    Frame f;
    unsigned long tam = 0;
    char* datos = textoDeRar(archivo, entrada, "Error al descomprimir! %s - %s\n", &tam);
    if (!datos) {
        f.convertir(nullptr, entrada);
        return f;
    }
    // The bytes are copied before the buffer is freed, and the copy serves both as the map key and
    // as the memory the decoder reads.
    std::string bytes(datos, tam);
    std::free(datos);
    auto vista = vistas_.find(bytes);
    if (vista != vistas_.end() && vista->second.surface) {
        f = vista->second;
        f.surface->refcount++;
        return f;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* leida = nullptr;
    if (rw) {
        leida = leerImagen(rw);
        SDL_RWclose(rw);
    }
    f.convertir(leida, entrada);
    if (f.surface) {
        // This reference is the cache's own, dropped by the destructor.
        f.surface->refcount++;
        vistas_[std::move(bytes)] = f;
    }
    return f;
}
