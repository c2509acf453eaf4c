/*
 * Hands the program's entry point on to SDL_main.
 */
#include <SDL.h>

int SDL_main(int argc, char* argv[]);

int main(int argc, char* argv[]) { return SDL_main(argc, argv); }
