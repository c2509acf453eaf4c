#include "Tanque.h"

Tanque::Tanque() {}

Tanque::Tanque(int n) : EnemigoConTorreta(n) {}
