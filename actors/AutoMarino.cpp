/*
 * Constructors only: every behaviour comes from Enemigo2Frames, which receives n.
 */
#include "AutoMarino.h"

AutoMarino::AutoMarino() {}

AutoMarino::AutoMarino(int n) : Enemigo2Frames(n) {}
