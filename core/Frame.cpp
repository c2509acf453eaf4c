#include "Frame.h"

#include <cstdio>

#include "Descomprimir.h"
#include "FormatoPantalla.h"
#include "LecturaImagen.h"

// The decoded picture in the display format, with alpha when it has a
// transparent pixel, or none after the failure line. A picture with alpha
// gets its hit mask before it may be encoded.
void Frame::convertir(SDL_Surface* decodificada, const char* nombre) {
    surface = decodificada ? formatoPantalla::convertir(decodificada) : nullptr;
    mascara = nullptr;
    if (decodificada) SDL_FreeSurface(decodificada);
    if (!surface) {
        std::printf("No se cargo la imagen: %s\n", nombre);
        return;
    }
    if (!surface->format->Amask) return;
    mascara = MascaraChoque::de(surface);
    if (mascara) formatoPantalla::acelerar(surface);
}

SDL_RWops* Frame::RWFromRar(const char* archivo, const char* entrada) {
    return flujoDeRar(archivo, entrada, "Error al descomprimir! %s - %s\n");
}

void Frame::loadFromRAR(const char* archivo, const char* entrada) {
    SDL_RWops* rw = RWFromRar(archivo, entrada);
    SDL_Surface* decodificada = nullptr;
    if (rw) {
        decodificada = leerImagen(rw);
        SDL_RWclose(rw);  // frees the entry's bytes
    }
    convertir(decodificada, entrada);
}

void Frame::loadFromRAR(const char* archivo, const char* entrada, SDL_Surface*) { loadFromRAR(archivo, entrada); }

void Frame::load(const char* fichero) { convertir(leerImagen(fichero), fichero); }

void Frame::load(const char* fichero, SDL_Surface*) { load(fichero); }

void Frame::loadSurface(SDL_Surface* s) {
    surface = s;
    mascara = nullptr;
}

void Frame::loadSurface(SDL_Surface* s, SDL_Surface* formato) {
    surface = (s && formato) ? SDL_ConvertSurface(s, formato->format, 0) : nullptr;
    mascara = nullptr;
}

void Frame::unLoad() {
    SDL_FreeSurface(surface);
    surface = nullptr;
    mascara = nullptr;
}
