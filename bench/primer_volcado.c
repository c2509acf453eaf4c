/* Preloaded into the game by bench/primer_fotograma: at the first
 * SDL_Flip it writes the monotonic time, in nanoseconds, to the file
 * descriptor named by PRIMER_FOTOGRAMA_FD and ends the process. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int SDL_Flip(void* screen) {
    int (*real)(void*) = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_Flip");
    const int r = real ? real(screen) : -1;
    const char* fd = getenv("PRIMER_FOTOGRAMA_FD");
    if (!fd) return r;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const int64_t ns = (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
    if (write(atoi(fd), &ns, sizeof ns) != (ssize_t)sizeof ns) _exit(2);
    _exit(0);
}
