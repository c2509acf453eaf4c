/*
 * A tower that, once opened, swings its frames up from 0 and then back and forth between 3 and 6.
 * It can be hit only while open and past frame 2. After its open time it closes, stepping from
 * frame 3 back down to 0. A hit swaps in the hit picture for a single draw and then restores the
 * frame.
 */
#include "TorreBalneario.h"

#include "Audio.h"
#include "TipoElemento.h"

// Both constructors reset the tower at once, so a new tower starts closed.
TorreBalneario::TorreBalneario() { iniciar(); }

TorreBalneario::TorreBalneario(int n) : Enemigo(n) { iniciar(); }

void TorreBalneario::iniciar() {
    Enemigo::iniciar();
    impactosParaMorir = impactos;
    oscilando = 0;
    cerrando = 0;
    abierta = false;
    tiempoAbierta = drawsAbierta;
    actualFrame = 0;
    impacto = 0;
    paso = 1;
}

void TorreBalneario::abrirTorre() {
    oscilando = 1;
    abierta = true;
    paso = 1;
}

void TorreBalneario::cerrarTorre() {
    cerrando = 1;
    oscilando = 0;
    abierta = false;
    // Closing also clears its shots and jumps to frame 3 to step down from there.
    numDisparos = 0;
    disparoActual = -1;
    selFrame(3);
}

void TorreBalneario::dibujar(SDL_Surface* surface) {
    ciclos++;
    int recordado = -1;
    if (impacto == 1) {
        // The hit picture for this one draw, which neither counts as an
        // open draw nor moves the swing.
        recordado = actualFrame;
        selFrame(frameImpacto);
        impacto = 0;
    } else {
        fantasma = abierta && actualFrame > 2 ? 0 : 1;
        // Because of the pre-decrement, the tower closes on the (drawsAbierta + 1)th open draw,
        // and the count is then refilled.
        if (abierta && --tiempoAbierta < 0) {
            tiempoAbierta = drawsAbierta;
            cerrarTorre();
        }
        // Every 3 cycles one step in the current direction. It turns back after passing frame 5
        // and goes forward again at 3 or below.
        if (oscilando == 1 && ciclos % 3 == 0) {
            selFrame(actualFrame + paso);
            if (actualFrame > 5)
                paso = -1;
            else if (actualFrame <= 3)
                paso = 1;
        }
        // Closing steps down one frame every 3 cycles and stops at 0.
        if (cerrando == 1 && ciclos % 3 == 0) {
            selFrame(actualFrame - 1);
            if (actualFrame <= 0) cerrando = 0;
        }
    }
    volcar(surface, false);
    // Restores the frame in use before the hit picture, so the swing carries on where it was.
    if (recordado >= 0) selFrame(recordado);
}

int TorreBalneario::addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion) {
    impactosParaMorir--;
    impacto = 1;
    // Unlike the other enemies, it dies through morir directly, with no reset here. The remaining
    // hits, 0 or below, are returned.
    if (impactosParaMorir <= 0)
        morir(audio, juego, explosion, EfectoSonido::explosion, puntos, TipoElemento::expTorre);
    return impactosParaMorir;
}
