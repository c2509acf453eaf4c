#include "Explosion.h"

Explosion::Explosion(SDL_Surface*) {}

void Explosion::iniciar() {}
