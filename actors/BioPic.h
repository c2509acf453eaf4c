#pragma once
#include "Enemigo.h"

class DisparosEnemigos;

// The pop-up figure of the third mission's party: it waits 50 draws,
// emerges (frames 0 to 4), loops its show (5 to 18) firing rings, hides
// after 178 draws and sinks back (3 to 0). It cannot be killed: it absorbs
// the hero's shots and kills him on contact while it is out and active.
class BioPic : public Enemigo {
public:
    static const int drawsMostrando = 178;
    static const int drawsRetardo = 50;

    BioPic();
    explicit BioPic(int n);

    // Hidden, inactive, counter 0, no shots.
    void iniciar();
    void mostrarBioPic();
    // Starts sinking: inactive and without scheduled shots.
    void ocultarBioPic();
    bool getBiopicFuera() { return biopicFuera; }
    // Its next 40 firings are skipped.
    void bloquearDisparos() { bloqueoDisparos = 40; }
    void crearDisparo(DisparosEnemigos* disparos);
    void dibujar(SDL_Surface* surface);

    int mostrando = 0;
    bool biopicFuera = false;
    int tiempoMostrando = drawsMostrando;
    int retardo = drawsRetardo;
    int bloqueoDisparos = 0;
};
