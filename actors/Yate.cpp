/*
 * Both constructors of the yacht set 10 hits to kill.
 */
#include "Yate.h"

Yate::Yate() { impactosParaMorir = 10; }

Yate::Yate(int n) : EnemigoConTorreta(n) { impactosParaMorir = 10; }
