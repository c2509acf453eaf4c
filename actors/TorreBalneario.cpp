#include "TorreBalneario.h"

TorreBalneario::TorreBalneario() { iniciar(); }

TorreBalneario::TorreBalneario(int n) : Enemigo(n) { iniciar(); }

void TorreBalneario::iniciar() { activo = 0; }

int TorreBalneario::addImpactosParaMorir(Audio*, Juego*, Explosion*) {
    impactosParaMorir--;
    if (impactosParaMorir < 1) activo = 0;
    return impactosParaMorir;
}
