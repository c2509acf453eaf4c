/*
 * Counts screen flips: the dynamic linker reaches this SDL_Flip before SDL's, which it bumps a
 * counter for and then calls through RTLD_NEXT.
 */
#include "ContadorVolcados.h"

#include <SDL.h>
#include <dlfcn.h>

namespace {
long llamadas = 0;
}  // namespace

namespace contadorVolcados {
long volcados() { return llamadas; }
}  // namespace contadorVolcados

extern "C" int SDL_Flip(SDL_Surface* screen) {
    using Volcar = int (*)(SDL_Surface*);
    static const Volcar sdl = reinterpret_cast<Volcar>(dlsym(RTLD_NEXT, "SDL_Flip"));
    llamadas++;
    return sdl(screen);
}
