#pragma once
#include <SDL.h>

#include <memory>

#include "MascaraChoque.h"

// One picture of an Elemento. Copied by value into frame lists, so several
// frames may hold the same surface; only unLoad() frees it.
struct Frame {
    SDL_Surface* surface = nullptr;
    // The hit mask of a picture loaded with alpha, taken before it may be
    // run-length encoded; null for any other.
    std::shared_ptr<const MascaraChoque> mascara;

    // Decodes an archive entry and converts it to the display format (with
    // alpha when it has a transparent pixel, run-length encoded where SDL
    // draws it the same). On failure the frame holds no picture.
    void loadFromRAR(const char* archivo, const char* entrada);
    void loadFromRAR(const char* archivo, const char* entrada, SDL_Surface*);
    // The same from a plain file.
    void load(const char* fichero);
    void load(const char* fichero, SDL_Surface*);
    // The same from a decoded picture, which it frees.
    void convertir(SDL_Surface* decodificada, const char* nombre);
    // Takes the surface over, without a copy.
    void loadSurface(SDL_Surface* s);
    // A new copy of `s` in the pixel format of `formato`.
    void loadSurface(SDL_Surface* s, SDL_Surface* formato);
    void unLoad();

    static SDL_RWops* RWFromRar(const char* archivo, const char* entrada);
};
