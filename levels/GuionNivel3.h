#pragma once
#include "Guion.h"

// The third mission: the avenue's traffic, the carnival parade and the
// gods' square.
extern const Guion guionNivel3;
