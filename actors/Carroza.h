#pragma once
#include "Enemigo.h"

// Float models: model k shows frames 4k to 4k + 2 in turn, 4k + 3 its wreck.
namespace ModeloCarroza {
enum : int { c_castillo = 0, c_demonio = 1, c_mar = 2, c_barco = 3 };
}

// A carnival float pulled by a tractor down the road, slowing down for a
// while on its way. It catches fire and smokes as it is hit, and when it
// dies it stays on the road as a wreck (a ghost) until it leaves the play
// area. It owns its four sprites: the tractor, whose picture it loads
// itself, and the two fires and the smoke, which its loader fills.
class Carroza : public Enemigo {
public:
    static constexpr int impactos = 30;

    Carroza();
    explicit Carroza(int n);
    ~Carroza();
    Carroza(const Carroza&) = delete;
    Carroza& operator=(const Carroza&) = delete;

    // Model k, showing its first picture.
    void selCarroza(int k);
    // One cycle: down 3 px, 1 px on its cycles 91 to 189. The argument is
    // not used.
    void mover(int);
    // Off the play area it is reset (and still drawn this once). The tractor
    // under the float, the float (its wreck once dead), then the fires and
    // the smoke of its damage.
    void dibujar(SDL_Surface* destino);
    // One hit; at 0 or below it becomes a wreck: sound, 500 points and five
    // explosions, still active but a ghost. A wreck takes no more hits and
    // dies no more. Returns the hits left.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Inactive, tables empty, no gift, 30 hits, frame 0, no longer a ghost;
    // the model stays.
    void iniciar();

    int modelo = ModeloCarroza::c_castillo;
    int paso = 1;  // +1 or -1, step of the float's animation
    Elemento* tractor;
    Elemento* fuego0;
    Elemento* fuego1;
    Elemento* humo;

private:
    void crearSprites();
};
