// The boss part's frame: the closing panels, the versus animation, the
// fight, the hero's exit, the panels again and the diary, then the next
// mission or the way back to the menu.
#include <SDL_mixer.h>

#include "Audio.h"
#include "Barra.h"
#include "Elemento.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "Pantalla.h"
#include "SDL_Animation.h"

namespace {

// One cycle of a player; one that is missing counts as ended.
bool terminada(SDL_Animation* a) { return !a || a->DrawAnimation(); }

}  // namespace

void Pantalla::empezarCierrePaneles() {
    logoAbajo->setY(480);
    logoAbajo->setDY(-20);
    logoArriba->setY(-240);
    logoArriba->setDY(20);
    audio->playSonido(EfectoSonido::compuertas_cerrar);
}

// The lower panel rises to 240 and the upper one falls to 0.
void Pantalla::moverPaneles() {
    if (logoAbajo->getY() > 240) logoAbajo->mover();
    if (logoArriba->getY() < 0) logoArriba->mover();
    logoAbajo->dibujar(screen);
    logoArriba->dibujar(screen);
}

void Pantalla::EscenaFinal() {
    const int c = juego->getCiclos();
    audio->prepararMusicasJefe(juego->getNivel());
    if (c < final + 40) {
        // The versus is read by steps while the panels close.
        if (c == final + 1)
            prepararVS();
        else if (vsPreparadoPara == final)
            animacion->continuarCargaSinEsperar(piezasPorFrameEscena);
        mapa->dibujarMapa(screen);
        moverPaneles();
        dibujarBarra();
        if (c == final + 39) {
            anotar("cargarVS");
            vsEnCurso = true;
            // What is left of it is read by its first cycle.
            if (vsPreparadoPara != final) cargarVS();
            vsPreparadoPara = -1;
        }
        SDL_Flip(screen);
        return;
    }

    if (vsEnCurso) {
        anotar("versus");
        if (terminada(animacion)) {
            vsEnCurso = false;
            combateFinal = true;
            empezarMusicaFinal();
            cargarMitadVersus();
            audio->playSonido(EfectoSonido::compuertas_abrir);
        }
    }
    // The defeat recorded by this frame's scene waits for the next frame.
    const int s = salirFase;
    if (combateFinal && s <= 0) {
        anotar("dibujarFinal");
        dibujarFinal();
    } else if (combateFinal) {
        // The diary is read by steps while the panels close.
        if (c == s + 101)
            prepararDiario();
        else if (diarioPreparadoPara == s)
            animacionDiario->continuarCargaSinEsperar(piezasPorFrameEscena);
        if (c == s + 130) {
            anotar("cargarDiario");
            if (diarioPreparadoPara != s) cargarDiario();
            diarioPreparadoPara = -1;
        }
        if (c < s + 130) {
            anotar("dibujarFinal");
            dibujarFinal();
        } else {
            anotar("diario");
            SDL_SetClipRect(screen, nullptr);
            if (terminada(animacionDiario)) {
                if (juego->getNivel() < Nivel::nivel3) {
                    Mix_HaltChannel(-1);
                    initSpriteNivel(juego->getNivel() + 1);
                    Mix_HaltChannel(-1);
                    iniciarPantalla();
                    juego->establecerContinue();
                    juego->setZonaSobrepasada(ZonaSobrepasada::zonaNinguna);
                    empezarMusicaFase();
                } else {
                    setVolverAOpciones(true);
                }
                return;
            }
            juego->setHacerClip(0);
        }
        if (c == s + 60) {
            anotar("saliendo");
            jugador->setFantasma(1);
            jugador->setEstado(EstadoJugador::saliendo);
        }
        if (c == s + 100) {
            anotar("cerrarCompuertas");
            audio->terminarMusica();
            audio->terminarMusicaSecundaria();
            empezarCierrePaneles();
        }
        if (c > s + 100 && c < s + 130) {
            moverPaneles();
            dibujarBarra();
        }
    }
    SDL_Flip(screen);
}
