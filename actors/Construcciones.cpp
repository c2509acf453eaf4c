#include "Construcciones.h"

Construcciones::Construcciones() {}

Construcciones::Construcciones(int n) : Enemigo(n) {}

void Construcciones::iniciar() { activo = 0; }
