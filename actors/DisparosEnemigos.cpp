#include "DisparosEnemigos.h"

DisparosEnemigos::DisparosEnemigos(Jugador* j) : jugador(j) {}

void DisparosEnemigos::iniciar() {}
