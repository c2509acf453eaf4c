/*
 * Drives the pop-up figure's whole cycle from its draw calls. mostrarBioPic starts a show. Each
 * dibujar first counts down retardo, then plays the frames; after drawsMostrando draws it hides
 * and plays the frames backwards to 0, which rearms the delay. crearDisparo fires rings only while
 * the figure is out and its delay is over.
 */
#include "BioPic.h"

#include "DisparosEnemigos.h"
#include "TipoElemento.h"

namespace {

const int ultimoEmergiendo = 4;  // frames 0 to 4: out of the ground
const int primeroBucle = 5, ultimoBucle = 18;
const int periodoFrames = 4;

}  // namespace

BioPic::BioPic() { iniciar(); }

BioPic::BioPic(int n) : Enemigo(n) { iniciar(); }

void BioPic::iniciar() {
    Enemigo::iniciar();
    mostrando = 0;
    biopicFuera = false;
    tiempoMostrando = drawsMostrando;
    retardo = drawsRetardo;
    actualFrame = 0;
    bloqueoDisparos = 0;
}

void BioPic::mostrarBioPic() {
    activo = 1;
    mostrando = 1;
    biopicFuera = true;
}

void BioPic::ocultarBioPic() {
    activo = 0;
    mostrando = 0;
    numDisparos = 0;
    disparoActual = -1;
}

void BioPic::dibujar(SDL_Surface* surface) {
    ciclos++;
    // Counts the draws of a show; the 179th jumps to the last emerging frame and starts hiding.
    if (mostrando == 1 && --tiempoMostrando < 0) {
        tiempoMostrando = drawsMostrando;
        selFrame(ultimoEmergiendo);
        ocultarBioPic();
    }
    if (mostrando == 1) {
        // During the 50-draw delay the frame stays at 0. After it, the frame steps every 4 cycles
        // from 0, wrapping from 18 back to 5, so 0 to 4 play only once, as it emerges.
        if (retardo >= 0)
            retardo--;
        else if (ciclos % periodoFrames == 0)
            selFrame(actualFrame >= ultimoBucle ? primeroBucle : actualFrame + 1);
    } else if (ciclos % periodoFrames == 0) {
        // Sinks one frame per 4 cycles; on reaching 0 it counts as back in the ground and the
        // delay is rearmed.
        if (actualFrame > 0) {
            selFrame(actualFrame - 1);
        } else {
            selFrame(0);
            biopicFuera = false;
            retardo = drawsRetardo;
        }
    }
    // It is drawn and solid only when out with its delay over; otherwise it is a ghost and is not
    // drawn.
    if (biopicFuera && retardo < 0) {
        fantasma = 0;
        volcar(surface, false);
    } else {
        fantasma = 1;
    }
}

void BioPic::crearDisparo(DisparosEnemigos* disparos) {
    // The block counts calls, not time: each call while blocked only decrements it.
    if (bloqueoDisparos > 0) {
        bloqueoDisparos--;
        return;
    }
    if (!biopicFuera || retardo >= 0 || !disparos) return;
    const float x = getCentroX(), y = getCentroY() - 30;
    // Rings of balaenemigo2 every 40 cycles and of balaenemigo3 every 55; both fire on cycle 440.
    if (ciclos % 40 == 0) disparos->crearDisparo(TipoElemento::balaenemigo2, MovDisparo::circulo8, x, y, 0, 0);
    if (ciclos % 55 == 0) disparos->crearDisparo(TipoElemento::balaenemigo3, MovDisparo::circulo8, x, y, 0, 0);
}
