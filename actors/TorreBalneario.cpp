#include "TorreBalneario.h"

TorreBalneario::TorreBalneario() { iniciar(); }

TorreBalneario::TorreBalneario(int n) : Enemigo(n) { iniciar(); }

void TorreBalneario::iniciar() { activo = 0; }
