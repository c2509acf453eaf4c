#pragma once
#include "Enemigo.h"

class Audio;
class BarraVidaEnemigo;
class DisparosEnemigos;
class Explosion;
class Juego;

// Which god of the third mission: picks the shot timeline and where the
// wreck's fire and smoke go.
namespace Dios {
enum : int { baco = 0, hercules = 1, neptuno = 2 };
}

// One of the third mission's three gods. It stands still, loops four idle
// poses, plays one of three attack animations every attack period, fires
// its own timeline from its centre and dances when a party starts. Beaten,
// it stays as a burning wreck that neither fires nor collides.
class JefeFase3 : public Enemigo {
public:
    static const int impactos = 130;
    static const int puntos = 1000;
    static const int cicloMaximo = 481;  // the counter runs 1 to 481
    static const int drawsFiesta = 178;

    JefeFase3();
    explicit JefeFase3(int n);
    ~JefeFase3();
    JefeFase3(const JefeFase3&) = delete;
    JefeFase3& operator=(const JefeFase3&) = delete;

    // The life bar; the loader makes it before the first fight.
    void crearBarraVida(SDL_Surface* screen, const char* nombre, int total, int x, int y);
    // Not a ghost, not dancing, 130 hits and a full bar of 130, counters
    // at 0, an attack every 140 cycles, active. The frame is left alone.
    void iniciar();
    // Counts one cycle, draws the life bar, then the wreck, the dance, or
    // the idle loop and its attacks, and the wreck's fire and smoke.
    void dibujar(SDL_Surface* surface);
    // One step of its timeline; nothing while dancing or a wreck.
    void crearDisparo(DisparosEnemigos* disparos);
    // One hit; the hits left. The last one: sound, points, the HUD redraw,
    // a ghost wreck, six explosions around its centre.
    int addImpactosParaMorir(Audio* audio, Juego* juego, Explosion* explosion);

    void setDios(int d) { dios = d; }
    void setAtaque1(int primero, int ultimo) { ataque1[0] = primero, ataque1[1] = ultimo; }
    void setAtaque2(int primero, int ultimo) { ataque2[0] = primero, ataque2[1] = ultimo; }
    void setAtaque3(int primero, int ultimo) { ataque3[0] = primero, ataque3[1] = ultimo; }
    void setMovimientoFiesta(int primero, int ultimo) { movimientoFiesta[0] = primero, movimientoFiesta[1] = ultimo; }
    void setNumFramesMovimientoFiesta(int n) { numFramesMovimientoFiesta = n; }
    void setMovimientoPrincipal(int i, int frame);
    void setCiclosRealizarAtaque(int c) { ciclosRealizarAtaque = c; }
    void setFrameExplotado(int f) { frameExplotado = f; }
    int getFrameExplotado() { return frameExplotado; }
    bool getEnAtaque() { return enAtaque; }
    bool getFiesta() { return fiesta; }
    // Party on or off; either way the god jumps to the first dance frame.
    void setFiesta(bool b);
    void setImpacto(int i) { impacto = i; }
    // Its next 40 firings are skipped.
    void bloquearDisparos() { bloqueoDisparos = 40; }

    int dios = Dios::baco;
    int impacto = 0;
    int ataque1[2] = {};
    int ataque2[2] = {};
    int ataque3[2] = {};
    int movimientoFiesta[2] = {};
    int frameExplotado = 0;
    bool enAtaque = false;
    int tipoAtaque = 1;
    int movimientoPrincipal[4] = {};
    int indicePrincipal = 0;
    int ciclosRealizarAtaque = 140;
    BarraVidaEnemigo* barraVida = nullptr;
    bool fiesta = false;
    int tiempoFiesta = drawsFiesta;
    int numFramesMovimientoFiesta = 0;
    int pasoFiesta = 1;
    int bloqueoDisparos = 0;
    Elemento* fuego = nullptr;  // the wreck's fire and smoke: pictures lent by the loader
    Elemento* humo = nullptr;

private:
    void bailar();
    void posar();
    void arder(SDL_Surface* surface);
    const int* ataque(int tipo) const;
};
