#pragma once
#include <SDL.h>

#include <string>
#include <vector>

class Elemento;

// The weather over the play field: fog banks and clouds that drift down once
// when started, and snow, rain and carnival confetti that fall and come back
// while switched on. Every sprite is made once; starting a layer only resets
// positions, speeds or flags.
class Tiempo {
public:
    static constexpr int numNieve = 160;
    static constexpr int numLluvia = 200;
    static constexpr int numCarnaval = 60;
    static constexpr int numNiebla = 6;
    static constexpr int numNubes = 20;
    static constexpr int fotosNiebla = 4;

    Tiempo();
    ~Tiempo();
    Tiempo(const Tiempo&) = delete;
    Tiempo& operator=(const Tiempo&) = delete;

    void CargarNiebla();
    void CargarNubes();
    // Load the pictures and draw each particle's start position and speed.
    void CargarNieve();
    void CargarCarnaval();
    void CargarLluvia();
    void playNiebla();
    void stopNiebla() { velocidadNiebla = 0; }
    void playNubes();
    void playNieve();
    void stopNieve() { nieveActiva = 0; }
    void playLluvia();
    void stopLluvia() { lluviaActiva = 0; }
    // Every piece on at once, from where it was.
    void playCarnaval();
    void stopCarnaval() { carnavalActivo = 0; }
    void dibujarNiebla(SDL_Surface* screen);
    void dibujarNubes(SDL_Surface* screen);
    void dibujarNieve(SDL_Surface* screen);
    void dibujarLluvia(SDL_Surface* screen);
    void dibujarCarnaval(SDL_Surface* screen);
    // Every layer stopped; the sprites stay where they are.
    void iniciar();
    // Frees the fog and cloud pictures, which each mission loads anew.
    void unLoad();
    static std::string BufferFromRar(const char* archivo, const char* entrada);

    int nNiebla = fotosNiebla;
    int velocidadNiebla = 0;  // 0 off, 3 while it runs
    int velocidadNubes = 0;
    Elemento* nieve[numNieve] = {};
    int contadorNieve = -1;  // frames since playNieve, -1 idle
    Elemento* lluvia[numLluvia] = {};
    Elemento* carnaval[numCarnaval] = {};
    int nieveActiva = 0;
    int lluviaActiva = 0;
    int carnavalActivo = 0;
    Elemento* niebla[numNiebla] = {};
    Elemento* listaNubes[numNubes] = {};

private:
    struct Grupo {
        Elemento** sprites;
        int n;
    };
    std::vector<Grupo> grupos();
    // Fog and clouds: every sprite falls by `velocidad`, drawn while within
    // the limits; the layer ends once the last one is below the play area.
    static void dibujarBancos(Elemento* const* bancos, int n, int& velocidad, SDL_Surface* screen);
    // Particles: move, draw, and those that left come back at a random
    // place of the respawn area.
    static void dibujarParticulas(Elemento* const* p, int n, int anchoVuelta, int altoVuelta, SDL_Surface* screen);
};
