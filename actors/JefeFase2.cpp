#include "JefeFase2.h"

JefeFase2::JefeFase2(SDL_Surface*) { iniciar(); }

void JefeFase2::iniciar() {
    contador = 0;
    activo = 1;
    impactosParaMorir = 220;
}

void JefeFase2::unLoad() {}
