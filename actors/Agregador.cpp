#include "Agregador.h"

#include <cstdlib>

Agregador::Agregador() {}

Agregador::Agregador(int n) : Elemento(n) {}

void Agregador::iniciar() { activo = 0; }

void Agregador::posicionAleatoria() {
    int px = std::rand() % 360;
    x = float(px < 150 ? 150 : px);
    y = float(-getAlto());
}
