#include "JefeFase3.h"

JefeFase3::JefeFase3() {}

JefeFase3::JefeFase3(int n) : Enemigo(n) {}

int JefeFase3::addImpactosParaMorir(Audio*, Juego*, Explosion*) {
    impactosParaMorir--;
    if (impactosParaMorir < 1) activo = 0;
    return impactosParaMorir;
}
