/*
 * Extracts archive entries through urarlib with the archive key, then wraps the bytes either as an
 * SDL memory stream that frees them on close or as a zero-terminated buffer.
 */
#include "Descomprimir.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "ClaveArchivos.h"
#include "urarlib.h"

bool descomprimir(const char* archivo, const char* entrada, void** datos, unsigned long* tam) {
    return urarlib_get(datos, tam, entrada, archivo, claveArchivos()) != 0;
}

namespace {

// This is installed as the stream's close. SDL_RWFromMem does not own its memory, so the bytes are
// freed here before the stream itself.
int cerrarConDatos(SDL_RWops* rw) {
    if (rw) {
        std::free(rw->hidden.mem.base);
        SDL_FreeRW(rw);
    }
    return 0;
}

}  // namespace

SDL_RWops* flujoDeRar(const char* archivo, const char* entrada, const char* mensaje) {
    void* datos = nullptr;
    unsigned long tam = 0;
    if (!descomprimir(archivo, entrada, &datos, &tam)) {
        std::printf(mensaje, archivo, entrada);
        return nullptr;
    }
    SDL_RWops* rw = flujoDeDatos(datos, tam);
    if (!rw) std::printf(mensaje, archivo, entrada);
    return rw;
}

SDL_RWops* flujoDeDatos(void* datos, unsigned long tam) {
    // SDL_RWFromMem takes an int size, so a larger entry gets no stream and its bytes are freed
    // below.
    SDL_RWops* rw = tam <= INT_MAX ? SDL_RWFromMem(datos, int(tam)) : nullptr;
    if (!rw) {
        std::free(datos);
        return nullptr;
    }
    rw->close = cerrarConDatos;
    return rw;
}

char* textoDeRar(const char* archivo, const char* entrada, const char* mensaje, unsigned long* tam) {
    void* datos = nullptr;
    unsigned long n = 0;
    if (tam) *tam = 0;
    if (!descomprimir(archivo, entrada, &datos, &n)) {
        std::printf(mensaje, archivo, entrada);
        return nullptr;
    }
    // The extra byte holds the terminator. A failed realloc leaves the old block in place, and it
    // is freed below.
    char* texto = static_cast<char*>(std::realloc(datos, n + 1));
    if (!texto) {
        std::free(datos);
        std::printf(mensaje, archivo, entrada);
        return nullptr;
    }
    texto[n] = '\0';
    if (tam) *tam = n;
    return texto;
}
