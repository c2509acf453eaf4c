#pragma once
#include "Guion.h"

// The how-to-play mission: signs, a few seagulls, a pick-up, the bomb, a
// call and the way back to the menu. The hero's own moves are the loader's
// move records.
extern const Guion guionComoJugar;
