#pragma once
#include <cstddef>

#include "Enemigo.h"

// How an enemy kind dies: the sound, the points and the explosion kind
// (TipoElemento) of its death; -1 for no sound or no explosion.
struct Muerte {
    int tipo;
    int sonido;
    int puntos;
    int tipoExplosion;

    // The row of kind `tipo` in `tabla`, or `otra` when the table lacks it.
    template <std::size_t N>
    static const Muerte& de(const Muerte (&tabla)[N], int tipo, const Muerte& otra) {
        for (const Muerte& m : tabla)
            if (m.tipo == tipo) return m;
        return otra;
    }

    // The common death of `e` by this row (Enemigo::morir); the caller
    // resets the enemy afterwards.
    void aplicar(Enemigo& e, Audio* audio, Juego* juego, Explosion* explosion) const {
        e.morir(sonido >= 0 ? audio : nullptr, juego, tipoExplosion >= 0 ? explosion : nullptr, sonido, puntos,
                tipoExplosion);
    }

    // One hit on `e`; once its hits have run out, the death by this row and
    // then the kind's own reset (E's iniciar). Returns the hits left.
    template <class E>
    int golpear(E& e, Audio* audio, Juego* juego, Explosion* explosion) const {
        e.impactosParaMorir--;
        if (e.impactosParaMorir > 0) return e.impactosParaMorir;
        const int quedan = e.impactosParaMorir;
        aplicar(e, audio, juego, explosion);
        e.iniciar();
        return quedan;
    }
};
