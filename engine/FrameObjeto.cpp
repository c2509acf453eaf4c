/*
 * Loads one frame's picture into `superficie` in the display format, either from a compressed
 * archive or from the disk. Both archive loaders go through cargar, which picks the source from
 * the name's ending, reads the picture with leerImagen and hands it to convertir. convertir makes
 * the display copy and prints the failure line. The decoded picture is freed once converted, so
 * the frame keeps only the display copy, which unLoad frees.
 */
#include "FrameObjeto.h"

#include <cstdio>
#include <cstring>

#include "Descomprimir.h"
#include "LecturaImagen.h"

std::string FrameObjeto::rutaArchivo(const std::string& archivoComprimido) {
    // An archive named "nivel1" gives the path "data/nivel1".
    return "data/" + archivoComprimido;
}

bool FrameObjeto::terminaEn(const std::string& nombre, const char* extension) {
    size_t n = std::strlen(extension);
    // The size check keeps compare from starting past the end, which would throw
    // std::out_of_range: "ab" against "zimp" is false without comparing.
    return nombre.size() >= n && nombre.compare(nombre.size() - n, n, extension) == 0;
}

const char* const FrameObjeto::mensajeFallo = "Error al descomprimir!: %s - %s\n";

SDL_RWops* FrameObjeto::RWFromRar(const char* archivo, const char* entrada) {
    return flujoDeRar(archivo, entrada, mensajeFallo);
}

void FrameObjeto::cargar(const char* nombre, bool conAlpha, const std::string& archivoComprimido) {
    // The test is on the entry name, not the archive: "fondo.zimp" is extracted from
    // data/<archivoComprimido>, while "fondo.png" is read from disk by its own path.
    bool deArchivo = terminaEn(nombre, "zimp");
    SDL_Surface* leida = nullptr;
    if (deArchivo) {
        std::string ruta = FrameObjeto::rutaArchivo(archivoComprimido);
        SDL_RWops* rw = RWFromRar(ruta.c_str(), nombre);
        // A failed extraction leaves `leida` null, so convertir still runs and clears
        // `superficie`.
        if (rw) {
            leida = leerImagen(rw);
            // leerImagen leaves the stream open, so it is closed here whether decoding worked or
            // not.
            SDL_RWclose(rw);
        }
    } else {
        leida = leerImagen(nombre);
    }
    convertir(nombre, leida, conAlpha, deArchivo);
    if (leida) SDL_FreeSurface(leida);
}

void FrameObjeto::convertir(const char* nombre, SDL_Surface* leida, bool conAlpha, bool deArchivo) {
    // Cleared first, so a failed load never leaves an earlier pointer in the frame.
    superficie = nullptr;
    if (leida) superficie = conAlpha ? SDL_DisplayFormatAlpha(leida) : SDL_DisplayFormat(leida);
    // A failed extraction has already printed its own line.
    if (!superficie && (conAlpha || !deArchivo))
        std::printf("No se cargo la imagen: %s\n", nombre);
}

void FrameObjeto::load(const char* nombre, const std::string& archivoComprimido) {
    cargar(nombre, false, archivoComprimido);
}

void FrameObjeto::loadAlpha(const char* nombre, const std::string& archivoComprimido) {
    cargar(nombre, true, archivoComprimido);
}

void FrameObjeto::load(const char* nombre, SDL_Surface* modelo) {
    superficie = nullptr;
    SDL_Surface* leida = leerImagen(nombre);
    // Without a model, no surface is made even when the file decoded; the copy takes the model's
    // pixel format in system memory.
    if (leida && modelo) superficie = SDL_ConvertSurface(leida, modelo->format, SDL_SWSURFACE);
    SDL_FreeSurface(leida);
    if (!superficie) std::printf("No se cargo la imagen: %s\n", nombre);
}

void FrameObjeto::loadSurface(SDL_Surface* s) {
    // The caller keeps `s`. Only its display-format copy is stored, and null gives an empty frame.
    superficie = s ? SDL_DisplayFormat(s) : nullptr;
}

void FrameObjeto::unLoad() {
    if (superficie) SDL_FreeSurface(superficie);
    superficie = nullptr;
}
