#include "Enemigo.h"

Enemigo::Enemigo() {}

Enemigo::Enemigo(int n) : Elemento(n) {}
