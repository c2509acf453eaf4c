/* Preloaded by scripts/maquina_lenta.sh: each SDL_Flip waits
 * VOLCADO_LENTO_MS milliseconds (3 unless told) before the real one, as a
 * slow machine's screen would. The game draws only through SDL_Flip. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

int SDL_Flip(void* screen) {
    static int (*real)(void*);
    static long ms = -1;
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_Flip");
    if (ms < 0) {
        const char* v = getenv("VOLCADO_LENTO_MS");
        ms = v ? atol(v) : 3;
        if (ms < 0) ms = 0;
    }
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
    return real ? real(screen) : -1;
}
