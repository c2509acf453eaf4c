#include "ContadorSuperficies.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>

namespace {
// Decoding threads make and free surfaces too.
std::atomic<long> creadas{0};
std::atomic<long> liberadas{0};
}  // namespace

namespace contadorSuperficies {
long vivas() { return creadas - liberadas; }
}  // namespace contadorSuperficies

// SDL, SDL_image, SDL_ttf and SDL_gfx call these through the dynamic
// linker, so the program's own definitions take their place; each forwards
// to SDL's.
extern "C" SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int w, int h, int bpp, Uint32 r, Uint32 g, Uint32 b,
                                             Uint32 a) {
    using Crear = SDL_Surface* (*)(Uint32, int, int, int, Uint32, Uint32, Uint32, Uint32);
    static const Crear sdl = reinterpret_cast<Crear>(dlsym(RTLD_NEXT, "SDL_CreateRGBSurface"));
    SDL_Surface* s = sdl(flags, w, h, bpp, r, g, b, a);
    if (s) creadas++;
    return s;
}

extern "C" void SDL_FreeSurface(SDL_Surface* s) {
    using Liberar = void (*)(SDL_Surface*);
    static const Liberar sdl = reinterpret_cast<Liberar>(dlsym(RTLD_NEXT, "SDL_FreeSurface"));
    // SDL keeps the screen, and a surface held twice survives one release.
    if (s && s != SDL_GetVideoSurface() && s->refcount == 1) liberadas++;
    sdl(s);
}
