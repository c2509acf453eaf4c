#pragma once
#include "Guion.h"

// The first mission: the port's sea front, from the first flock to the crab.
extern const Guion guionNivel1;
