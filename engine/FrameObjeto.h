#pragma once
#include <SDL.h>

#include <string>

// One picture of an animated object, in the display format. A plain record
// passed by value: the object that holds it frees the surface.
class FrameObjeto {
public:
    SDL_Surface* superficie = nullptr;

    // The line of an entry that cannot be extracted, with the archive and
    // the entry for its two %s.
    static const char* const mensajeFallo;
    static SDL_RWops* RWFromRar(const char* archivo, const char* entrada);
    // "data/<archivoComprimido>": the archive, named by its file name, that
    // holds a script's pictures ("...zimp") and sounds ("...zsog").
    static std::string rutaArchivo(const std::string& archivoComprimido);
    // True when the last four characters of `nombre` are `extension`.
    static bool terminaEn(const std::string& nombre, const char* extension);

    // A name ending in "zimp" is read from the archive `archivoComprimido`,
    // any other from the disk.
    void load(const char* nombre, const std::string& archivoComprimido);
    void loadAlpha(const char* nombre, const std::string& archivoComprimido);
    void load(const char* nombre, SDL_Surface* modelo);
    void loadSurface(SDL_Surface* s);
    // The display-format copy of `leida` (a picture read, or null when it
    // could not be), with the line of a picture that could not be loaded.
    void convertir(const char* nombre, SDL_Surface* leida, bool conAlpha, bool deArchivo);
    void unLoad();

private:
    void cargar(const char* nombre, bool conAlpha, const std::string& archivoComprimido);
};
