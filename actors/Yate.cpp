#include "Yate.h"

Yate::Yate() {}

Yate::Yate(int n) : EnemigoConTorreta(n) {}
