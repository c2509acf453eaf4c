#pragma once
#include "ServiciosMenu.h"

class Pantalla;

// The menu's services, taken from the game screen. What the common load
// makes (sound, game state, map, joystick) is asked for only once it exists.
class MenuPantalla : public ServiciosMenu {
public:
    explicit MenuPantalla(Pantalla* p) : p(p) {}

    SDL_Surface* getScreen() override;
    Fuente* getFuente() override;
    Configuracion* getConfiguracion() override;
    int getAnchoJuego() override;
    int getAnchoPantalla() override;
    int getAltoPantalla() override;
    void cargarConfiguracion() override;
    std::string BufferFromRar(const char* archivo, const char* entrada) override;
    void playSonido(int efecto) override;
    void empezarMusica(int musica) override;
    void terminarMusica() override;
    bool leerJoystick(Sint16& eje0, Sint16& eje1) override;
    void initSpriteNivel(int nivel) override;
    void iniciarPantalla() override;
    void iniciarJuego() override;
    void empezarMusicaFase() override;
    void entradaJugador() override;
    void setCiclos(int ciclos) override;
    void establecerContinue() override;
    void setZonaSobrepasada(int zona) override;
    void iniciarMapa(int zona) override;

private:
    Pantalla* p;
};
