#include "Mina.h"

Mina::Mina() {}

Mina::Mina(int n) : Enemigo(n) {}

void Mina::iniciar() { activo = 0; }
