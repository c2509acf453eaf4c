/*
 * Both constructors give the tank 10 hits; everything else comes from EnemigoConTorreta.
 */
#include "Tanque.h"

Tanque::Tanque() { impactosParaMorir = 10; }

Tanque::Tanque(int n) : EnemigoConTorreta(n) { impactosParaMorir = 10; }
