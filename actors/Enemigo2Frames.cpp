#include "Enemigo2Frames.h"

Enemigo2Frames::Enemigo2Frames() {}

Enemigo2Frames::Enemigo2Frames(int n) : GeneralNivel1(n) {}
