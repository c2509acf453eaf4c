#include "GeneralNivel1.h"

GeneralNivel1::GeneralNivel1() {}

GeneralNivel1::GeneralNivel1(int n) : Enemigo(n) {}

void GeneralNivel1::iniciar() { activo = 0; }
