#pragma once
#include "Enemigo.h"
#include "TipoElemento.h"

// The hut and the road barriers, which scroll down with the ground. Frames:
// 0 and 1 shown in turn; the hut's 2 is its hit picture.
class Construcciones : public Enemigo {
public:
    Construcciones();
    explicit Construcciones(int n);

    // One cycle: down 2 px with the ground.
    void mover();
    // Flips its two pictures (the hut every 3 cycles, a barrier every 7);
    // the hut shows its hit picture once after a hit.
    void dibujar(SDL_Surface* destino);
    // One hit; at 0 or below: its kind's sound, points and explosion, reset.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, shot table empty, no gift, 8 hits for the hut and 5 for a
    // barrier, no hit shown, frame 0.
    void iniciar();
    void setImpacto(int i) { impacto = i; }

    int impacto = 0;

private:
    bool esCaseta() { return tipoElemento == TipoElemento::caseta; }
};
