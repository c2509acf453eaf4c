#include "DisparoJugador.h"

DisparoJugador::DisparoJugador() {}

void DisparoJugador::iniciar() {}
