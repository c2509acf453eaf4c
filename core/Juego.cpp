/*
 * Resets and steps the state of a game in progress, and looks up the titles of the current level
 * in a fixed table.
 */
#include "Juego.h"

#include <cstdlib>

Juego::Juego() { iniciar(); }

void Juego::iniciar() {
    vidas = 3;
    nivel = Nivel::sinNivel;
    puntos = 0;
    ciclos = 0;
    poderActivo = false;
    poderes = 2;
    barraPoder = 0;
    poderSel = TipoPoder::escudo;
    tipoDisparo = 0;
    tiempoPoder = 0;
    enFinal = false;
    continues = 1;
    zonaSobrepasada = ZonaSobrepasada::zonaNinguna;
    conversacionParaAbrirEnFase = 1;
    mapaParado = false;
}

void Juego::addBarraPoder() {
    // Caps the bar at 4: the increment only happens from 3 or below.
    if (barraPoder <= 3) {
        barraPoder++;
        hacerClip = false;
    }
}

void Juego::addPoderSel() {
    // Cycles the selected power through 1 to 4: from 4 it wraps to 1, and removePoderSel wraps
    // from 1 to 4.
    poderSel = poderSel <= 3 ? poderSel + 1 : 1;
    hacerClip = false;
}

void Juego::removePoderSel() {
    poderSel = poderSel > 1 ? poderSel - 1 : 4;
    hacerClip = false;
}

void Juego::addTipoDisparo() {
    if (tipoDisparo <= 1) tipoDisparo++;
}

void Juego::setCicloConversarionAleatoria() {
    static const int ciclosPosibles[] = {1000, 1300, 1700, 3000, 3400, 3400};
    // r is 0 to 4; after a checkpoint it becomes 1 to 5, which is why the table holds six entries.
    int r = std::rand() % 5;
    if (zonaSobrepasada > 0) r++;  // a restart from a checkpoint never gets 1000
    cicloConversarionAleatoria = ciclosPosibles[r];
}

namespace {

struct Titulos {
    const char* nombre;
    const char* nombreCorto;
    const char* numero;
};

const Titulos titulos[] = {
    {"Aprendiendo a ser superhéroe", "Aprendizaje", "\"Como jugar\""},
    {"Rumbo a la Caleta", "Rumbo a la Caleta", "\"Misión 1\""},
    {"Astilleros no se cierra", "No se cierra", "\"Misión 2\""},
    {"Pánico en la avenida", "Pánico en avenida", "\"Misión 3\""},
    {"Nombre", "Nombre", "\"Misión 4\""},
};
const int numTitulos = sizeof(titulos) / sizeof(titulos[0]);

}  // namespace

// Levels outside the table, sinNivel among them, get the fallback title.
const char* Juego::getTituloNombreFase() { return nivel >= 0 && nivel < numTitulos ? titulos[nivel].nombre : "Nombre"; }

const char* Juego::getTituloNombreCortoFase() {
    return nivel >= 0 && nivel < numTitulos ? titulos[nivel].nombreCorto : "Nombre";
}

const char* Juego::getTituloNumeroFase() {
    // The unsigned comparison rejects negatives such as sinNivel, just as the signed range checks
    // above do.
    return unsigned(nivel) < unsigned(numTitulos) ? titulos[nivel].numero : "Mision";
}
