#include "Enemigo2Frames.h"

#include "Audio.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const int segundoJuego = 16;  // first frame of the second set

const Muerte muertes[] = {
    {TipoElemento::lancha, EfectoSonido::explosion_agua, 10, TipoElemento::lanchaExp},
    {TipoElemento::helicoptero, EfectoSonido::explosion, 10, TipoElemento::expNavemed},
};
const Muerte muerteSinTipo = {-1, -1, 10, -1};

}  // namespace

Enemigo2Frames::Enemigo2Frames() {}

Enemigo2Frames::Enemigo2Frames(int n) : GeneralNivel1(n) {}

void Enemigo2Frames::dibujar(SDL_Surface* destino) {
    // A frame already raised (no move picked one since) stays as it is.
    if (intervaloFrames > 0 && ciclos % (2 * intervaloFrames) >= intervaloFrames) selFrame(actualFrame + segundoJuego);
    volcar(destino, true);
}

int Enemigo2Frames::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    // Reset as a GeneralNivel1.
    GeneralNivel1& e = *this;
    return Muerte::de(muertes, tipoElemento, muerteSinTipo).golpear(e, audio, juego, explosion);
}
