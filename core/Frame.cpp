#include "Frame.h"

#include <SDL_image.h>

#include <cstdio>

#include "Descomprimir.h"
#include "FormatoPantalla.h"

namespace {

// The decoded picture in the display format, with alpha when it has a
// transparent pixel, or null after the failure line.
SDL_Surface* aFormatoPantalla(SDL_Surface* decodificada, const char* nombre) {
    SDL_Surface* convertida = decodificada ? formatoPantalla::convertir(decodificada) : nullptr;
    if (decodificada) SDL_FreeSurface(decodificada);
    if (!convertida) std::printf("No se cargo la imagen: %s\n", nombre);
    return convertida;
}

}  // namespace

SDL_RWops* Frame::RWFromRar(const char* archivo, const char* entrada) {
    return flujoDeRar(archivo, entrada, "Error al descomprimir! %s - %s\n");
}

void Frame::loadFromRAR(const char* archivo, const char* entrada) {
    SDL_RWops* rw = RWFromRar(archivo, entrada);
    SDL_Surface* decodificada = nullptr;
    if (rw) {
        decodificada = IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);  // frees the entry's bytes
    }
    surface = aFormatoPantalla(decodificada, entrada);
}

void Frame::loadFromRAR(const char* archivo, const char* entrada, SDL_Surface*) { loadFromRAR(archivo, entrada); }

void Frame::load(const char* fichero) { surface = aFormatoPantalla(IMG_Load(fichero), fichero); }

void Frame::load(const char* fichero, SDL_Surface*) { load(fichero); }

void Frame::loadSurface(SDL_Surface* s) { surface = s; }

void Frame::loadSurface(SDL_Surface* s, SDL_Surface* formato) {
    surface = (s && formato) ? SDL_ConvertSurface(s, formato->format, 0) : nullptr;
}

void Frame::unLoad() {
    SDL_FreeSurface(surface);
    surface = nullptr;
}
