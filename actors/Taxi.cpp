#include "Taxi.h"

Taxi::Taxi() {}

Taxi::Taxi(int n) : GeneralNivel1(n) {}

void Taxi::iniciar() { activo = 0; }
