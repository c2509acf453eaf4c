// The game screen's methods of the Levels subsystem that start the boss
// part, and the scripts still to come.
#include <cstdio>

#include "Audio.h"
#include "DisparoJugador.h"
#include "Elemento.h"
#include "JefeFase1.h"
#include "JefeFase2.h"
#include "Juego.h"
#include "Jugador.h"
#include "Pantalla.h"
#include "TorreBalneario.h"

void Pantalla::crearElementoComoJugar() {}

void Pantalla::dibujarFinal() {}

// ---- Boss start -----------------------------------------------------------------

namespace {

void iniciarFinal(Pantalla& p, int nivel) {
    std::printf("Cargando elementos del final del nivel %d\n", nivel);
    switch (nivel) {
    case Nivel::nivel1:
        if (p.torreBalnearioA) p.torreBalnearioA->iniciar();
        if (p.torreBalnearioB) p.torreBalnearioB->iniciar();
        if (p.jefeFase1) p.jefeFase1->iniciar();
        break;
    case Nivel::nivel2:
        if (p.jefeFase2) p.jefeFase2->iniciar();
        break;
    default:
        break;
    }
    p.jugador->getDisparoJugador()->iniciar();
    p.jugador->setX(float(260 - p.jugador->getAncho() / 2));
    p.jugador->setY(380);
    p.audio->terminarMusica();
    p.setFinal(p.juego->getCiclos());
    p.juego->setZonaSobrepasada(ZonaSobrepasada::zonaFinal);
    p.logoAbajo->setY(480);
    p.logoAbajo->setDY(-20);
    p.logoArriba->setY(-240);
    p.logoArriba->setDY(20);
    p.audio->playSonido(EfectoSonido::compuertas_cerrar);
    p.juego->setMapaParado(true);
}

}  // namespace

void Pantalla::initFinalNivel1() { iniciarFinal(*this, Nivel::nivel1); }

void Pantalla::initFinalNivel2() { iniciarFinal(*this, Nivel::nivel2); }

void Pantalla::initFinalNivel3() { iniciarFinal(*this, Nivel::nivel3); }
