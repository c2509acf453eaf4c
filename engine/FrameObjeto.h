#pragma once
#include <SDL.h>

#include <string>

// File name (no folder) of the archive of the script being loaded; every
// picture or sound named "...zimp" or "...zsog" is read from "data/<name>".
extern std::string archivoComprimido;

// One picture of an animated object, in the display format. A plain record
// passed by value: the object that holds it frees the surface.
class FrameObjeto {
public:
    SDL_Surface* superficie = nullptr;

    static SDL_RWops* RWFromRar(const char* archivo, const char* entrada);
    // "data/<archivoComprimido>": the archive that holds the script's files.
    static std::string rutaArchivo();
    // True when the last four characters of `nombre` are `extension`.
    static bool terminaEn(const std::string& nombre, const char* extension);

    void load(const char* nombre);
    void loadAlpha(const char* nombre);
    void load(const char* nombre, SDL_Surface* modelo);
    void loadSurface(SDL_Surface* s);
    void unLoad();

private:
    void cargar(const char* nombre, bool conAlpha);
};
