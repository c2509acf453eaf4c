// The mission scripts: each runs the random conversation check, then the
// rows of the current cycle's label.
#include "Audio.h"
#include "GuionNivel1.h"
#include "InterpreteGuion.h"
#include "Intercom.h"
#include "Juego.h"
#include "Pantalla.h"

namespace {

// The missions whose rows are still to come run only the conversation.
const Guion sinFilas2 = {Nivel::nivel2, nullptr, 0};
const Guion sinFilas3 = {Nivel::nivel3, nullptr, 0};

void mision(Pantalla& p, const Guion& g) {
    p.comprobarConversacionAleatoria();
    InterpreteGuion::ejecutar(p, g, p.juego->getCiclos());
}

}  // namespace

void Pantalla::crearElementoNivel1() { mision(*this, guionNivel1); }

void Pantalla::crearElementoNivel2() { mision(*this, sinFilas2); }

void Pantalla::crearElementoNivel3() { mision(*this, sinFilas3); }

void Pantalla::comprobarConversacionAleatoria() {
    const int c = juego->getCiclos(), aleatoria = juego->getCicloConversarionAleatoria();
    if (c == aleatoria) intercom->abrirIntercom(Nivel::nivelComoJugar, Intercom::conversacionAleatoria, audio);
    if (c == aleatoria + 200) {
        juego->setHacerClip(0);
        intercom->cerrarIntercom(audio);
    }
}
