#include "Carroza.h"

Carroza::Carroza() {}

Carroza::Carroza(int n) : Enemigo(n) {}

void Carroza::iniciar() { activo = 0; }
