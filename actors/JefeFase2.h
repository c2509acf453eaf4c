#pragma once
#include <SDL.h>

class Audio;
class BarraVidaEnemigo;
class DisparosEnemigos;
class Elemento;
class Explosion;
class Juego;
class Jugador;

// The second boss, the octopus in the water: a head, legs, four tentacles
// that rise one at a time, two tar throwers with sixty tar blobs and a tar
// stain, around one anchor point, with its life bar. It does not move; it
// fires a 500-cycle timeline from below its head and makes one tar attack
// per pass. Only the head is hit; the head, a risen tentacle and the
// falling tar kill the hero.
class JefeFase2 {
public:
    static const int impactos = 220;
    static const int puntos = 1800;
    static const int cicloReinicio = 500;  // the timeline's restart entry
    static const int numTentaculos = 4;
    static const int numAlquitran = 60;     // 0 to 29 the left thrower's, 30 to 59 the right one's
    static const int tiempoAtaque = 200;    // draws of a tar attack's counter

    explicit JefeFase2(SDL_Surface* screen);
    ~JefeFase2();
    JefeFase2(const JefeFase2&) = delete;
    JefeFase2& operator=(const JefeFase2&) = delete;

    // The fighting state of a new fight; tentacles, throwers, stain and
    // blobs keep their frames.
    void iniciar();
    // Anchor at (120, 35); head, legs and stain at their offsets.
    void posicionInicial();
    // One step of the timeline; the audio is not used.
    void crearDisparo(DisparosEnemigos* disparos, Audio* audio);
    // Counts one cycle, runs the tentacles, the tar attack and the head,
    // draws everything with the life bar.
    void dibujar(SDL_Surface* surface);
    // A random tentacle rises.
    void sacarTentaculo();
    // All sixty blobs leave their throwers.
    void iniciarAlquitran();
    // The head, pixel-exact.
    int colision(Elemento* e);
    // The head, the risen tentacle, or an active blob during the tar attack.
    int colisionConJugador(Jugador* j);
    // One hit; the hits left. The last one: sound, points, the HUD redraw,
    // inactive, the death burst.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);
    // Frees every picture of its sprites, each once; the life bar keeps its own.
    void unLoad();

    int getActivo() { return activo; }
    void setActivo(int a) { activo = a; }
    int getImpactosParaMorir() { return impactosParaMorir; }
    void setImpacto(int i) { impacto = i; }
    // Its next 40 firings are skipped.
    void bloquearDisparos() { bloqueoDisparos = 40; }

    int contador = 0;
    int activo = 1;
    int impacto = 0;
    int impactosParaMorir = impactos;
    Elemento* cabeza = nullptr;
    Elemento* patas = nullptr;
    Elemento* tentaculos[numTentaculos] = {};
    Elemento* lanzadores[2] = {};
    Elemento* alquitran[numAlquitran] = {};
    Elemento* mancha = nullptr;
    bool tentaculoFuera = false;
    int tentaculoActual = 0;
    int xBase = 120;
    int yBase = 35;
    BarraVidaEnemigo* barraVida = nullptr;
    int bloqueoDisparos = 0;
    bool alquitranActivo = false;
    bool pedirAlquitran = false;
    bool recogiendo = false;
    int tiempoAlquitran = 0;

private:
    void dibujarAlquitran(SDL_Surface* surface);
    // Blob i leaves its thrower, `caida` pixels below the mouth.
    void lanzar(int i, int caida);
};
