#pragma once

// One timed move of the hero in the how-to-play mission: on every cycle
// strictly between cicloInicio and cicloFin each true flag moves him a step.
struct ControlMovJugadorComoJugar {
    bool derecha = false;
    bool izquierda = false;
    bool arriba = false;
    bool abajo = false;
    int cicloInicio = 0;
    int cicloFin = 0;
};
