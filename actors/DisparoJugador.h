#pragma once

// The hero's shot pool: his bullets and the balls of the amarillo power.
class DisparoJugador {
public:
    DisparoJugador();

    // Every bullet and ball gone.
    void iniciar();
};
