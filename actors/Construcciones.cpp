/*
 * Scrolls the hut and the road barriers down with the ground and resolves their hits. The hut's
 * Muerte sits in a one-entry table looked up by tipoElemento, with the barrier record passed as
 * the default. iniciar sets the hit count by kind.
 */
#include "Construcciones.h"

#include "Audio.h"
#include "Muerte.h"

namespace {

const Muerte muertes[] = {
    {TipoElemento::caseta, EfectoSonido::explosion_caseta, 120, TipoElemento::casetaExp},
};
const Muerte muerteBarrera = {-1, EfectoSonido::explosion, 10, TipoElemento::expBarrera};

const int impactosCaseta = 8, impactosBarrera = 5;
const int periodoCaseta = 3, periodoBarrera = 7;
const int frameImpacto = 2;

}  // namespace

Construcciones::Construcciones() {}

Construcciones::Construcciones(int n) : Enemigo(n) {}

void Construcciones::mover() {
    ciclos++;
    addY(2);
}

void Construcciones::dibujar(SDL_Surface* destino) {
    // From the hit frame 2 the next flip goes to 0, since anything other than 0 becomes 0.
    if (ciclos % (esCaseta() ? periodoCaseta : periodoBarrera) == 0) selFrame(actualFrame == 0 ? 1 : 0);
    if (esCaseta() && impacto) {
        selFrame(frameImpacto);
        impacto = 0;
    }
    volcar(destino, true);
}

int Construcciones::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    // Set before the hit is counted, so even the killing hit marks impacto.
    setImpacto(1);
    return Muerte::de(muertes, tipoElemento, muerteBarrera).golpear(*this, audio, juego, explosion);
}

void Construcciones::iniciar() {
    Enemigo::iniciar();
    impactosParaMorir = esCaseta() ? impactosCaseta : impactosBarrera;
    impacto = 0;
    selFrame(0);
}
