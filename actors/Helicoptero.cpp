/*
 * Both constructors only forward to Enemigo2Frames; nothing is added.
 */
#include "Helicoptero.h"

Helicoptero::Helicoptero() {}

Helicoptero::Helicoptero(int n) : Enemigo2Frames(n) {}
