#include "GeneralNivel3.h"

GeneralNivel3::GeneralNivel3() {}

GeneralNivel3::GeneralNivel3(int n) : Enemigo(n) {}

void GeneralNivel3::iniciar() { activo = 0; }

void GeneralNivel3::unLoad() { Elemento::unLoad(); }
