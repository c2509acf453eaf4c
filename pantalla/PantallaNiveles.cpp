// The how-to-play mission's script: the hero's scripted moves, the events of
// its table and the intercom arrow, and its signs.
#include "CartelComoJugar.h"
#include "Elemento.h"
#include "GuionComoJugar.h"
#include "InterpreteGuion.h"
#include "Juego.h"
#include "Jugador.h"
#include "Pantalla.h"

namespace {

// The arrow that points at the intercom blinks while the call rings.
const int inicioFlecha = 720, finFlecha = 779, periodoFlecha = 20, encendidaFlecha = 9;

void dibujarFlecha(Pantalla& p, int x, int y, int frame) {
    if (!p.flechas) return;
    p.flechas->setX(float(x));
    p.flechas->setY(float(y));
    p.flechas->selFrame(frame);
    p.flechas->dibujar(p.screen);
}

}  // namespace

void Pantalla::crearElementoComoJugar() {
    const int c = juego->getCiclos();
    // The records stand in for the player's keys: each applies strictly
    // between its bounds.
    for (const ControlMovJugadorComoJugar& m : controlMovJugadorComoJugar) {
        if (c <= m.cicloInicio || c >= m.cicloFin) continue;
        if (m.derecha) jugador->moverDerecha();
        if (m.izquierda) jugador->moverIzquierda();
        if (m.arriba) jugador->moverArriba();
        if (m.abajo) jugador->moverAbajo();
    }
    InterpreteGuion::ejecutar(*this, guionComoJugar, c);
    if (c > inicioFlecha && c <= finFlecha && c % periodoFlecha <= encendidaFlecha) dibujarFlecha(*this, 420, 240, 1);
}

void Pantalla::dibujarCartelComoJugar(int n) {
    if (n < CartelComoJugar::cartel_cursores || n > CartelComoJugar::cartel_final || !carteles) return;
    SDL_SetClipRect(screen, nullptr);
    guardarImg();
    cartelActual = n;
    carteles->selFrame(n);
    dibujarImg();
    carteles->dibujar(screen);
    if (pulsa) pulsa->dibujar(screen);
    if (n == CartelComoJugar::cartel_sobrepoderes) dibujarFlecha(*this, 410, 60, 0);
    if (n == CartelComoJugar::cartel_intercom) dibujarFlecha(*this, 420, 240, 1);
}
