#include "MapaAgua.h"

MapaAgua::MapaAgua() {}
