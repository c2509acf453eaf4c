#include "CocheSimple.h"

CocheSimple::CocheSimple() {}

CocheSimple::CocheSimple(int n) : Enemigo(n) {}

void CocheSimple::iniciar() { activo = 0; }
