/*
 * Program entry under SDL's main name: prints a parting message to stderr and returns success.
 */
#include <SDL.h>

#include <cstdio>

int SDL_main(int, char*[]) {
    std::fprintf(stderr, "\nGracias por jugar.\n");
    return 0;
}
