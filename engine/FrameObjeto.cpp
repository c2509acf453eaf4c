#include "FrameObjeto.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "Descomprimir.h"

std::string FrameObjeto::rutaArchivo(const std::string& archivoComprimido) {
    return "data/" + archivoComprimido;
}

bool FrameObjeto::terminaEn(const std::string& nombre, const char* extension) {
    size_t n = std::strlen(extension);
    return nombre.size() >= n && nombre.compare(nombre.size() - n, n, extension) == 0;
}

SDL_RWops* FrameObjeto::RWFromRar(const char* archivo, const char* entrada) {
    return flujoDeRar(archivo, entrada, "Error al descomprimir!: %s - %s\n");
}

void FrameObjeto::cargar(const char* nombre, bool conAlpha, const std::string& archivoComprimido) {
    bool deArchivo = terminaEn(nombre, "zimp");
    SDL_Surface* leida = nullptr;
    if (deArchivo) {
        std::string ruta = FrameObjeto::rutaArchivo(archivoComprimido);
        SDL_RWops* rw = RWFromRar(ruta.c_str(), nombre);
        if (rw) {
            leida = IMG_Load_RW(rw, 0);
            SDL_RWclose(rw);
        }
    } else {
        leida = IMG_Load(nombre);
    }
    superficie = nullptr;
    if (leida) {
        superficie = conAlpha ? formatoPantallaAlpha(leida) : SDL_DisplayFormat(leida);
        SDL_FreeSurface(leida);
    }
    // A failed extraction has already printed its own line.
    if (!superficie && (conAlpha || !deArchivo))
        std::printf("No se cargo la imagen: %s\n", nombre);
}

namespace {

bool ochoBits(const SDL_PixelFormat* f) {
    return f->BitsPerPixel == 32 && !f->palette && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 &&
           f->Aloss == 0 && f->Amask;
}

}  // namespace

SDL_Surface* FrameObjeto::formatoPantallaAlpha(SDL_Surface* s) {
    if (!s || !ochoBits(s->format) || (s->flags & SDL_SRCCOLORKEY)) return SDL_DisplayFormatAlpha(s);
    // The format, flags and alpha SDL gives: those of a one-pixel copy.
    const SDL_PixelFormat* f = s->format;
    SDL_Surface* uno = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!uno) return SDL_DisplayFormatAlpha(s);
    SDL_SetAlpha(uno, s->flags & (SDL_SRCALPHA | SDL_RLEACCELOK), f->alpha);
    SDL_Surface* modelo = SDL_DisplayFormatAlpha(uno);
    SDL_FreeSurface(uno);
    if (!modelo || (modelo->flags & SDL_HWSURFACE) || !ochoBits(modelo->format)) {
        if (modelo) SDL_FreeSurface(modelo);
        return SDL_DisplayFormatAlpha(s);
    }
    const SDL_PixelFormat* g = modelo->format;
    SDL_Surface* c = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, g->Rmask, g->Gmask, g->Bmask, g->Amask);
    if (c && SDL_LockSurface(s) != 0) {
        SDL_FreeSurface(c);
        c = SDL_DisplayFormatAlpha(s);
    } else if (c) {
        SDL_SetAlpha(c, modelo->flags & (SDL_SRCALPHA | SDL_RLEACCELOK), g->alpha);
        SDL_SetClipRect(c, &s->clip_rect);
        for (int y = 0; y < s->h; y++) {
            const Uint32* o = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < s->w; x++) {
                const Uint32 p = o[x];
                d[x] = ((p & f->Rmask) >> f->Rshift) << g->Rshift | ((p & f->Gmask) >> f->Gshift) << g->Gshift |
                       ((p & f->Bmask) >> f->Bshift) << g->Bshift | ((p & f->Amask) >> f->Ashift) << g->Ashift;
            }
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(modelo);
    return c;
}

void FrameObjeto::load(const char* nombre, const std::string& archivoComprimido) {
    cargar(nombre, false, archivoComprimido);
}

void FrameObjeto::loadAlpha(const char* nombre, const std::string& archivoComprimido) {
    cargar(nombre, true, archivoComprimido);
}

void FrameObjeto::load(const char* nombre, SDL_Surface* modelo) {
    superficie = nullptr;
    SDL_Surface* leida = IMG_Load(nombre);
    if (leida && modelo) superficie = SDL_ConvertSurface(leida, modelo->format, SDL_SWSURFACE);
    SDL_FreeSurface(leida);
    if (!superficie) std::printf("No se cargo la imagen: %s\n", nombre);
}

void FrameObjeto::loadSurface(SDL_Surface* s) {
    superficie = s ? SDL_DisplayFormat(s) : nullptr;
}

void FrameObjeto::unLoad() {
    if (superficie) SDL_FreeSurface(superficie);
    superficie = nullptr;
}
