#include "EnemigoConTorreta.h"

EnemigoConTorreta::EnemigoConTorreta() {}

EnemigoConTorreta::EnemigoConTorreta(int n) : GeneralNivel1(n) {}

void EnemigoConTorreta::iniciar() { activo = 0; }
