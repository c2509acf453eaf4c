#pragma once
#include "VoladorGrande.h"

// The big flyers: a body of two pictures shown in turn and a hit picture
// (frames 0, 1 and 2), a shadow on the ground below and two fires that
// break out as the damage grows. It owns its three extra sprites, which its
// loader fills with pictures. A dead one only becomes inactive: its caller
// reads the gift, then resets it.
class GeneralNivel3 : public VoladorGrande {
public:
    static constexpr int impactos = 22;

    GeneralNivel3();
    explicit GeneralNivel3(int n);
    ~GeneralNivel3();
    GeneralNivel3(const GeneralNivel3&) = delete;
    GeneralNivel3& operator=(const GeneralNivel3&) = delete;

    // The shadow, the body (its hit picture once after a hit), then the
    // fires of its damage; nothing with the sprite's opacity.
    void dibujar(SDL_Surface* destino);
    // One hit (shown at the next draw); at 0 or below: sound, 250 points,
    // inactive, explosion. No reset: the gift is still to be read.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, tables empty, no gift, no hit shown, 22 hits; the frame and
    // the extra sprites stay.
    void iniciar();
    void setImpacto(int i) { impacto = i; }
    // Frees the body's pictures as Elemento::unLoad does, then those of the
    // shadow and the fires the same way.
    void unLoad();

    int impacto = 0;
    Elemento* sombra;
    Elemento* fuego0;
    Elemento* fuego1;

private:
    void crearSprites();
};
