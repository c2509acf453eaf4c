#include "Marinos.h"

Marinos::Marinos() {}

Marinos::Marinos(int n) : Enemigo(n) {}

void Marinos::iniciar() { activo = 0; }
