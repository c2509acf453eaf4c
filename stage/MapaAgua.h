#pragma once

// The water map of the second boss's scene.
class MapaAgua {
public:
    MapaAgua();

    int celdas = 468;
    int fila = 299;
    int desplazamiento = 0;
    int velocidad = 1;
};
