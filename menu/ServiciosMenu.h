#pragma once
#include <SDL.h>

#include <string>

class Configuracion;
class Fuente;

// What the menu needs of the game screen above it. Objects the game screen
// makes later (sound, game state, map) are reached only through these
// operations, which do nothing while they do not exist.
class ServiciosMenu {
public:
    virtual ~ServiciosMenu() {}

    // The video surface, asked for at every use: a new video mode replaces it.
    virtual SDL_Surface* getScreen() = 0;
    virtual Fuente* getFuente() = 0;
    virtual Configuracion* getConfiguracion() = 0;
    // The play area's width and the screen's size.
    virtual int getAnchoJuego() = 0;
    virtual int getAnchoPantalla() = 0;
    virtual int getAltoPantalla() = 0;

    // The volumes and the video mode, set again from the options.
    virtual void cargarConfiguracion() = 0;
    // One archive entry whole, as text; empty (after a line) when it cannot be read.
    virtual std::string BufferFromRar(const char* archivo, const char* entrada) = 0;

    // Sound.
    virtual void playSonido(int efecto) = 0;
    virtual void empezarMusica(int musica) = 0;
    virtual void terminarMusica() = 0;

    // Axes 0 and 1 of the joystick as SDL reads them now; false, with both
    // left alone, when there is no joystick.
    virtual bool leerJoystick(Sint16& eje0, Sint16& eje1) = 0;

    // Starting a mission.
    virtual void initSpriteNivel(int nivel) = 0;
    virtual void iniciarPantalla() = 0;
    virtual void iniciarJuego() = 0;
    virtual void empezarMusicaFase() = 0;
    virtual void entradaJugador() = 0;
    virtual void setCiclos(int ciclos) = 0;
    virtual void establecerContinue() = 0;
    virtual void setZonaSobrepasada(int zona) = 0;
    virtual void iniciarMapa(int zona) = 0;
};
