#pragma once
#include "Guion.h"

// The second mission: the shipyard road and its basin, the tall ship's call
// and the octopus.
extern const Guion guionNivel2;
