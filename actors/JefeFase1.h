#pragma once
#include <SDL.h>

class Audio;
class BarraVidaEnemigo;
class DisparosEnemigos;
class Elemento;
class Explosion;
class Juego;
class Jugador;

// The first boss, the crab: seven part sprites at fixed offsets from one
// anchor point, and its life bar. It walks along the top, waves its arms,
// fires a 400-cycle timeline from its mouth and then calls for help for
// 100 cycles. Only the mouth is hit and only the mouth hurts.
class JefeFase1 {
public:
    static const int impactos = 220;
    static const int puntos = 1500;
    static const int cicloLlamada = 400;   // the timeline's restart entry
    static const int duracionLlamada = 100;

    explicit JefeFase1(SDL_Surface* screen);
    ~JefeFase1();
    JefeFase1(const JefeFase1&) = delete;
    JefeFase1& operator=(const JefeFase1&) = delete;

    // The fighting state of a new fight; the parts keep their frames.
    void iniciar();
    // Anchor at (150, -25), every part at its offset.
    void posicionInicial();
    // dx to the anchor and to every part.
    void addX(int dx);
    // One walking step.
    void mover();
    // One step of the shot timeline.
    void crearDisparo(DisparosEnemigos* disparos, Audio* audio);
    // Counts one cycle, animates, draws the life bar and the parts.
    void dibujar(SDL_Surface* surface);
    // Pixel-exact tests of the mouth.
    int colision(Elemento* e);
    int colisionConJugador(Jugador* j);
    // One hit; the hits left. The last one: sound, points, the HUD redraw,
    // inactive, the death burst at the anchor.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Frees the parts' pictures, each once; the life bar keeps its own.
    void unLoad();

    int getActivo() { return activo; }
    void setActivo(int a) { activo = a; }
    int getImpactosParaMorir() { return impactosParaMorir; }
    void setImpacto(int i) { impacto = i; }
    int getFinLLamada() { return finLLamada; }
    // Its next 40 firings are skipped.
    void bloquearDisparos() { bloqueoDisparos = 40; }

    int contador = 0;
    int activo = 1;
    int impacto = 0;
    int impactosParaMorir = impactos;
    Elemento* boca = nullptr;
    Elemento* brazoIz = nullptr;
    Elemento* brazoDe = nullptr;
    Elemento* pataIz = nullptr;
    Elemento* pataDe = nullptr;
    Elemento* ojos = nullptr;
    Elemento* sombra = nullptr;
    int xBase = 150;
    int yBase = -25;
    int parpadeoOjos = 0;
    int pasoX = 3;
    int pasoXAnterior = 3;
    int andando = 1;
    int moviendoBrazos = 1;
    int llamando = 0;
    int finLLamada = 0;
    BarraVidaEnemigo* barraVida = nullptr;
    int bloqueoDisparos = 0;

private:
    void reiniciar();
};
