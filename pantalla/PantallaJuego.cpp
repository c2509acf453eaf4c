// The gameplay frame.
#include "Pantalla.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Audio.h"
#include "Barra.h"
#include "Configuracion.h"
#include "DisparoJugador.h"
#include "DisparosEnemigos.h"
#include "Elemento.h"
#include "Explosion.h"
#include "Intercom.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "Tiempo.h"

// Clips drawing to the play area when the flag is 1. Any other value leaves just this frame
// unclipped and sets the flag back to 1, so the next frame clips again.
void Pantalla::recortarJuego() {
    if (juego->getHacerClip() == 1) {
        SDL_Rect clip = clipJuego;
        SDL_SetClipRect(screen, &clip);
    } else {
        SDL_SetClipRect(screen, nullptr);
        juego->setHacerClip(1);
    }
}

// The cycle count goes up first, so every step of the frame and the script see the new count. In
// the boss part the frame goes through EscenaFinal and returns without the flip below. Otherwise
// layers go from back to front: map, clouds, ground blasts, ground enemies, map items, weather,
// then air enemies, each drawn over the last.
void Pantalla::Escena() {
    juego->addCiclos();
    recortarJuego();
    if (final >= 1) {
        anotar("EscenaFinal");
        EscenaFinal();
        comprobarScreenShot();
        return;
    }
    if (audio) audio->prepararMusicasEnJuego(juego->getNivel());

    anotar("mapa");
    mapa->dibujarMapa(screen);
    anotar("nubes");
    dibujarNubes();
    anotar("explosionesTierra");
    explosion->dibujarExplosionTierra(screen);
    anotar("enemigosTierra");
    moverEnemigoTierra();
    anotar("elementosMapa");
    mapa->dibujarElementos(screen, juego);
    anotar("tiempo");
    dibujarElTiempo();
    anotar("enemigosAire");
    moverEnemigoAire();
    // The shared close runs the mission script right after collisions and draws the title. The
    // other options stay as CierreFotograma sets them.
    CierreFotograma cierre;
    cierre.trasColisiones = [this] {
        anotar("guion");
        crearElemento();
    };
    cierre.titulo = true;
    cerrarFotograma(cierre);
    anotar("captura");
    comprobarScreenShot();
    SDL_Flip(screen);
}

// Shared tail of a frame, whose flags add optional steps: air enemies after the blasts, a hook
// after enemy fire, a hook after collisions, and the title. Enemy shots and the hero's shots move
// before collisions are checked, so collisions see this frame's places. The powers and the bar
// come last and lie over everything else.
void Pantalla::cerrarFotograma(const CierreFotograma& c) {
    anotar("explosionesAire");
    explosion->dibujarExplosionAire(screen);
    if (c.enemigosAireTrasExplosiones) {
        anotar("enemigosAire");
        moverEnemigoAire();
    }
    anotar("agregadores");
    dibujarAgregadores();
    anotar("disparoEnemigo");
    crearDisparoEnemigo();
    anotar("disparosEnemigos");
    disparosEnemigos->moverDisparo(screen);
    if (c.trasDisparosEnemigos) c.trasDisparosEnemigos();
    anotar("disparosJugador");
    jugador->getDisparoJugador()->mover(screen);
    anotar("colisiones");
    comprobarColisiones();
    if (c.chispasAntesDelJugador) {
        anotar("chispas");
        dibujarChispas();
    }
    if (c.trasColisiones) c.trasColisiones();
    anotar("jugador");
    dibujarJugador();
    // Sparks are drawn once per frame, either before the hero or, as here, after him.
    if (!c.chispasAntesDelJugador) {
        anotar("chispas");
        dibujarChispas();
    }
    if (c.titulo) {
        anotar("titulo");
        dibujarTitulo();
    }
    anotar("poderes");
    comprobarEstelaBomba();
    comprobarBalones();
    anotar("barra");
    dibujarBarra();
}

// The mission's number and name glide in over their band, stay, and glide
// out the other way in the last 10 frames.
void Pantalla::dibujarTitulo() {
    // ciclosTitulo drops by one each frame, and at zero or below nothing is drawn. With 100 frames
    // left, the pieces move for 90 frames; at 10 they are sent past opposite edges.
    if (ciclosTitulo <= 0) return;
    fondoTitulo->dibujar(screen);
    tituloNumeroFase->mover();
    tituloNumeroFase->dibujar(screen);
    tituloNombreFase->mover();
    tituloNombreFase->dibujar(screen);
    if (ciclosTitulo == 10) {
        tituloNombreFase->setPorPosicionX(-tituloNombreFase->getAncho() - 50);
        tituloNumeroFase->setPorPosicionX(anchoJuego + 50);
    }
    ciclosTitulo--;
}

void Pantalla::crearElemento() {
    switch (juego->getNivel()) {
    case Nivel::nivelComoJugar: crearElementoComoJugar(); break;
    case Nivel::nivel1: crearElementoNivel1(); break;
    case Nivel::nivel2: crearElementoNivel2(); break;
    case Nivel::nivel3: crearElementoNivel3(); break;
    default: break;
    }
}

void Pantalla::dibujarNubes() {
    // Clouds belong to mission one only and start at cycle 2300.
    if (juego->getNivel() != Nivel::nivel1) return;
    if (juego->getCiclos() == 2300) tiempo->playNubes();
    tiempo->dibujarNubes(screen);
}

void Pantalla::dibujarElTiempo() {
    const int c = juego->getCiclos();
    switch (juego->getNivel()) {
    case Nivel::nivel1:
        if (c == 150 || c == 3800) tiempo->playNiebla();
        break;
    case Nivel::nivel2:
        if (c == 1300) tiempo->playNiebla();
        break;
    case Nivel::nivel3:
        if (c == 2400) tiempo->playCarnaval();
        if (c == 3150) tiempo->stopCarnaval();
        break;
    default:
        break;
    }
    // All four effects are drawn every frame on any mission; the cycle counts above only start or
    // stop them.
    tiempo->dibujarNiebla(screen);
    tiempo->dibujarNieve(screen);
    tiempo->dibujarLluvia(screen);
    tiempo->dibujarCarnaval(screen);
}

void Pantalla::comprobarScreenShot() {
    const Uint8* teclas = SDL_GetKeyState(nullptr);
    // A new file is written on each frame the S key is held.
    if (!teclas[SDLK_s]) return;
    // Numbering goes on from the first free name: no earlier screenshot,
    // of this run or of another, is overwritten.
    for (;;) {
        const std::string ruta =
            std::string(configuracion->getDirectorio()) + "/screenshot" + std::to_string(contadorScreenShot) + ".bmp";
        // The x flag makes fopen fail when the name is taken, with errno set to EEXIST, which
        // moves on to the next number.
        std::FILE* f = std::fopen(ruta.c_str(), "wbx");
        if (f) {
            // The RWops is made with autoclose set and SaveBMP_RW frees it, so the file is closed
            // on both branches. The number advances even when no RWops could be made.
            if (SDL_RWops* rw = SDL_RWFromFP(f, 1))
                SDL_SaveBMP_RW(screen, rw, 1);
            else
                std::fclose(f);
            contadorScreenShot++;
            return;
        }
        if (errno != EEXIST) return;  // no user folder or no room: nothing is saved
        contadorScreenShot++;
    }
}

void Pantalla::dibujarBarra() {
    barra->dibujarBarra(screen, juego, intercom);
    // The intercom's charge steps only after the bar is drawn, so the bar shows the charge as it
    // stood before this frame.
    MEDIR_PASO("cargaIntercom");
    intercom->avanzarCarga();
}
