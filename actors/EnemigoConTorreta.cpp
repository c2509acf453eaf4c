#include "EnemigoConTorreta.h"

#include "Audio.h"
#include "Juego.h"
#include "Jugador.h"
#include "Muerte.h"
#include "TipoElemento.h"

namespace {

const Muerte muertes[] = {
    {TipoElemento::tanque, EfectoSonido::exp_grande, 220, TipoElemento::expTanque},
    {TipoElemento::barkito, EfectoSonido::exp_grande, 220, TipoElemento::expBarkito},
};
const Muerte muerteSinTipo = {-1, EfectoSonido::exp_grande, 220, -1};
// A tank that dies on a stopped map (a boss scene) leaves no wreck behind.
const Muerte muerteTanqueMapaParado = {TipoElemento::tanque, EfectoSonido::exp_grande, 220, TipoElemento::expMed0};

// Hits after a reset, by kind; other kinds keep theirs.
const struct {
    int tipo, impactos;
} impactosPorTipo[] = {{TipoElemento::tanque, 16}, {TipoElemento::barkito, 10}};

}  // namespace

EnemigoConTorreta::EnemigoConTorreta() {}

EnemigoConTorreta::EnemigoConTorreta(int n) : GeneralNivel1(n) {}

void EnemigoConTorreta::addMovimiento(int tipo, int ciclos, int dx, int dy, int nFrame) {
    addMovimientoTerrestre(tipo, ciclos, dx, dy, nFrame, true);
}

void EnemigoConTorreta::dibujar(SDL_Surface* destino, Jugador* jugador) {
    volcar(destino, true);
    if (jugador) {
        // Rows: the hero below, above, level with the body; columns: left
        // of it, right of it, within its width.
        static const int direcciones[3][3] = {{5, 7, 6}, {3, 1, 2}, {4, 0, 6}};
        const float hx = jugador->getX(), hy = jugador->getY();
        const int fila = hy > y + float(getAlto()) ? 0 : hy < y ? 1 : 2;
        const int columna = hx < x ? 0 : hx > x + float(getAncho()) ? 1 : 2;
        posTorreta = direcciones[fila][columna];
    }
    if (posTorreta < 0) return;
    // The turret goes where the body is, as drawn, without the opacity.
    const int cuerpo = actualFrame;
    actualFrame = primerFrameTorreta + posTorreta;
    volcar(destino, false);
    actualFrame = cuerpo;
}

int EnemigoConTorreta::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    const bool mapaParado = juego && juego->getMapaParado();
    const Muerte& m = tipoElemento == TipoElemento::tanque && mapaParado
                          ? muerteTanqueMapaParado
                          : Muerte::de(muertes, tipoElemento, muerteSinTipo);
    return m.golpear(*this, audio, juego, explosion);
}

void EnemigoConTorreta::iniciar() {
    GeneralNivel1::iniciar();
    for (const auto& t : impactosPorTipo)
        if (t.tipo == tipoElemento) impactosParaMorir = t.impactos;
}
