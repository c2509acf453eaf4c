#include "GeneralNivel2.h"

GeneralNivel2::GeneralNivel2() {}

GeneralNivel2::GeneralNivel2(int n) : Enemigo(n) {}

void GeneralNivel2::iniciar() { activo = 0; }
