// The game screen's methods of the Levels subsystem still to come.
#include "Pantalla.h"

void Pantalla::crearElementoComoJugar() {}
