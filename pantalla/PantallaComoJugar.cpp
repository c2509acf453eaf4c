// The how-to-play mission's frame: a gameplay frame with the frame count
// on screen, which stops for the explanatory signs.
#include <cstdio>

#include "Elemento.h"
#include "Explosion.h"
#include "Fuente.h"
#include "Juego.h"
#include "Mapa.h"
#include "Pantalla.h"

namespace {

// Signs 2 to 5 follow one another by themselves, one every 20 frames.
const int primerCartelSolo = 2, ultimoCartelSolo = 5;
const int periodoCarteles = 20;
const int ultimoCicloJugable = 890;

}  // namespace

void Pantalla::EscenaEnComoJugar() {
    if (cartelActual == -1) {
        juego->addCiclos();
        const int c = juego->getCiclos();
        if (c <= ultimoCicloJugable) {
            recortarJuego();
            mapa->dibujarMapa(screen);
            explosion->dibujarExplosionTierra(screen);
            moverEnemigoTierra();
            mapa->dibujarElementos(screen, juego);
            dibujarElTiempo();
            moverEnemigoAire();
            CierreFotograma cierre;
            cierre.titulo = true;
            cerrarFotograma(cierre);
            anotar("guion");
            crearElemento();
            char cuenta[16];
            std::snprintf(cuenta, sizeof cuenta, "%d", c / 10 * 10);
            fuente->escribirTexto(screen, TipoFuente::gilgon, Align::alignIzquierda, VAlign::vAlignArriba, 12, cuenta,
                                  255, 255, 255, 0, 0, 0, 10, 10);
            comprobarScreenShot();
        } else {
            mapa->dibujarMapa(screen);
            moverPaneles();
            dibujarBarra();
            crearElemento();
        }
        SDL_Flip(screen);
        return;
    }

    if (cartelActual >= primerCartelSolo && cartelActual <= ultimoCartelSolo) {
        juego->addCiclos();
        if (juego->getCiclos() % periodoCarteles == 0) {
            // The last one ends without a picture: there is no sign after it.
            if (cartelActual == ultimoCartelSolo) {
                cartelActual = -1;
            } else {
                SDL_Rect caja = {70, 130, 392, 156};
                SDL_SetClipRect(screen, &caja);
                cartelActual++;
                carteles->selFrame(cartelActual);
                carteles->dibujar(screen);
                SDL_Flip(screen);
            }
        }
    }
    if (cartelActual != -1 && SDL_GetKeyState(nullptr)[SDLK_SPACE]) {
        cartelActual = -1;
        juego->setHacerClip(0);
    }
}
