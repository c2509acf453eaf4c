#include "Concha.h"

Concha::Concha() {}

Concha::Concha(int n) : Enemigo(n) {}

void Concha::iniciar() { activo = 0; }
