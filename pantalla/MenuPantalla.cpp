/*
 * Implements the menu's services by forwarding to the game screen held in p. The getters read its
 * fields directly. Every call that touches sound, game state, map or joystick first checks that
 * object's pointer, so these calls do nothing until the common load has created it.
 */
#include "MenuPantalla.h"

#include "Audio.h"
#include "Joystick.h"
#include "Juego.h"
#include "Mapa.h"
#include "Pantalla.h"

SDL_Surface* MenuPantalla::getScreen() { return p->screen; }
Fuente* MenuPantalla::getFuente() { return p->fuente; }
Configuracion* MenuPantalla::getConfiguracion() { return p->getConfiguracion(); }
int MenuPantalla::getAnchoJuego() { return p->anchoJuego; }
int MenuPantalla::getAnchoPantalla() { return p->anchoPantalla; }
int MenuPantalla::getAltoPantalla() { return p->altoPantalla; }

void MenuPantalla::cargarConfiguracion() { p->cargarConfiguracion(); }

std::string MenuPantalla::BufferFromRar(const char* archivo, const char* entrada) {
    return p->BufferFromRar(archivo, entrada);
}

void MenuPantalla::playSonido(int efecto) {
    if (p->audio) p->audio->playSonido(efecto);
}

void MenuPantalla::empezarMusica(int musica) {
    if (p->audio) p->audio->empezarMusica(musica);
}

void MenuPantalla::terminarMusica() {
    if (p->audio) p->audio->terminarMusica();
}

bool MenuPantalla::leerJoystick(Sint16& eje0, Sint16& eje1) {
    if (SDL_NumJoysticks() <= 0) return false;
    // Refreshes SDL's joystick state so the axes are current even when no event loop has polled
    // it.
    SDL_JoystickUpdate();
    // When SDL sees a joystick but the game screen has none open, both axes read 0 and the call
    // still returns true.
    eje0 = p->joystick ? p->joystick->leerEje(0) : 0;
    eje1 = p->joystick ? p->joystick->leerEje(1) : 0;
    return true;
}

// A mission starts only after the common load, which makes the game state
// and everything a mission needs.
void MenuPantalla::initSpriteNivel(int nivel) {
    if (p->juego) p->initSpriteNivel(nivel);
}

void MenuPantalla::iniciarPantalla() {
    if (p->juego) p->iniciarPantalla();
}

void MenuPantalla::iniciarJuego() {
    if (p->juego) p->iniciarJuego();
}

void MenuPantalla::empezarMusicaFase() {
    if (p->juego) p->empezarMusicaFase();
}

void MenuPantalla::entradaJugador() {
    if (p->juego) p->entradaJugador();
}

void MenuPantalla::setCiclos(int ciclos) {
    // Cycle, continue and zone go straight to the game state object rather than through Pantalla.
    if (p->juego) p->juego->setCiclos(ciclos);
}

void MenuPantalla::establecerContinue() {
    if (p->juego) p->juego->establecerContinue();
}

void MenuPantalla::setZonaSobrepasada(int zona) {
    if (p->juego) p->juego->setZonaSobrepasada(zona);
}

void MenuPantalla::iniciarMapa(int zona) {
    // Guarded by the map itself rather than by the game state, unlike the mission-start calls
    // above.
    if (p->mapa) p->mapa->iniciar(zona);
}
