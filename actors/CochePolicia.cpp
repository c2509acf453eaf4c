#include "CochePolicia.h"

CochePolicia::CochePolicia() {}

CochePolicia::CochePolicia(int n) : Enemigo2Frames(n) {}

void CochePolicia::iniciar() { activo = 0; }
