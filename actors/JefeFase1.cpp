#include "JefeFase1.h"

JefeFase1::JefeFase1(SDL_Surface*) { iniciar(); }

void JefeFase1::iniciar() {
    contador = 0;
    activo = 1;
    impactosParaMorir = 220;
}

void JefeFase1::unLoad() {}
