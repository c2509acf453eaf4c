#pragma once

class Jugador;

// The one owner of every enemy shot.
class DisparosEnemigos {
public:
    explicit DisparosEnemigos(Jugador* jugador);

    // Every enemy shot gone.
    void iniciar();

    Jugador* jugador;
};
