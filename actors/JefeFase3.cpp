#include "JefeFase3.h"

JefeFase3::JefeFase3() {}

JefeFase3::JefeFase3(int n) : Enemigo(n) {}
