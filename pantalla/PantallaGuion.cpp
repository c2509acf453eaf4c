// The mission scripts: each runs the random conversation check, then the
// rows of the current cycle's label.
#include "Audio.h"
#include "GuionNivel1.h"
#include "GuionNivel2.h"
#include "GuionNivel3.h"
#include "InterpreteGuion.h"
#include "Intercom.h"
#include "Juego.h"
#include "Pantalla.h"

namespace {

// The random conversation is checked first. Then the script rows labelled with the current cycle
// are run.
void mision(Pantalla& p, const Guion& g) {
    p.comprobarConversacionAleatoria();
    InterpreteGuion::ejecutar(p, g, p.juego->getCiclos());
}

}  // namespace

void Pantalla::crearElementoNivel1() { mision(*this, guionNivel1); }

void Pantalla::crearElementoNivel2() { mision(*this, guionNivel2); }

void Pantalla::crearElementoNivel3() { mision(*this, guionNivel3); }

void Pantalla::comprobarConversacionAleatoria() {
    const int c = juego->getCiclos(), aleatoria = juego->getCicloConversarionAleatoria();
    // A random conversation opens at its chosen cycle and closes 200 cycles later. Clipping is
    // turned off when it closes.
    if (c == aleatoria) intercom->abrirIntercom(Nivel::nivelComoJugar, Intercom::conversacionAleatoria, audio);
    if (c == aleatoria + 200) {
        juego->setHacerClip(0);
        intercom->cerrarIntercom(audio);
    }
}
