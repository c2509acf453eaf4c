// Overlay screens and frozen frames.
#include "Pantalla.h"

#include <sys/stat.h>

#include "Configuracion.h"
#include "Elemento.h"
#include "Fotos.h"
#include "Fuente.h"
#include "Intercom.h"
#include "Juego.h"

void Pantalla::leerNegro() {
    if (!negro->getSurface()) Fotos::poner(negro, 0, Fotos::cargar("data/miscelanea.zim", "negro.zimp"));
}

void Pantalla::dibujarNegro() {
    leerNegro();
    negro->dibujar(screen);
}

void Pantalla::guardarImg() {
    dibujarNegro();
    guardarImgTemblor();
}

bool Pantalla::guardarImgTemblor() {
    MEDIR_PASO("guardarImg");
    // Saved before the flip: with a hardware double buffer the flip hands
    // back the other buffer.
    const std::string ruta = std::string(configuracion->getDirectorio()) + "/img.bmp";
    // A FIFO or a device in the file's place is not opened: it could block.
    struct stat st;
    const bool ocupado = stat(ruta.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    SDL_RWops* rw = ocupado ? nullptr : SDL_RWFromFile(ruta.c_str(), "wb");
    imgGuardada = rw && SDL_SaveBMP_RW(screen, rw, 1) == 0;
    MEDIR_PASO("flip");
    SDL_Flip(screen);
    return imgGuardada;
}

void Pantalla::dibujarImg() { dibujarImgEn(0, 0); }

void Pantalla::dibujarImgEn(int x, int y) {
    MEDIR_PASO("dibujarImg");
    if (!imgGuardada) return;  // the screen keeps what it has: the darkened frame
    const std::string ruta = std::string(configuracion->getDirectorio()) + "/img.bmp";
    SDL_RWops* rw = SDL_RWFromFile(ruta.c_str(), "rb");
    SDL_Surface* img = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!img) return;
    SDL_Rect lugar = {Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(img, nullptr, screen, &lugar);
    SDL_FreeSurface(img);
}

void Pantalla::EscenaEnPausa() {
    dibujarNegro();
    caja->dibujar(screen);
    txtPausa->dibujar(screen);
    SDL_SetClipRect(screen, nullptr);
    SDL_Flip(screen);
}

void Pantalla::EscenaEnSel_Poder() {
    dibujarImg();
    fondoSelPoderes->dibujar(screen);
    Elemento* const iconos[] = {iconoEscudo, iconoBomba, iconoClonacion, iconoAmarillo};  // by TipoPoder - 1
    for (Elemento* i : iconos) i->selFrame(0);
    const int sel = juego->getPoderSel();
    if (sel >= TipoPoder::escudo && sel <= TipoPoder::amarillo) iconos[sel - 1]->selFrame(1);
    for (Elemento* i : iconos) i->dibujar(screen);
    dibujarBarra();
    SDL_SetClipRect(screen, nullptr);
    SDL_Flip(screen);
}

void Pantalla::EscenaEnGameOver(int eleccion) { dibujarPreguntaSiNo(txtContinuar, eleccion); }

void Pantalla::EscenaEnSalirPartida(int eleccion) { dibujarPreguntaSiNo(txtSalir, eleccion); }

// The yes/no screens redraw only when the choice differs from the one drawn.
void Pantalla::dibujarPreguntaSiNo(Elemento* pregunta, int eleccion) {
    if (eleccion == seleccionDibujada) return;
    dibujarImg();
    caja->dibujar(screen);
    pregunta->dibujar(screen);
    txtSi->selFrame(eleccion == 0 ? 0 : 1);
    txtNo->selFrame(eleccion == 0 ? 1 : 0);
    txtSi->dibujar(screen);
    txtNo->dibujar(screen);
    SDL_Flip(screen);
    seleccionDibujada = eleccion;
}

void Pantalla::EscenaEnMensaje() {
    dibujarImg();
    caja->dibujar(screen);
    txtEscondio->dibujar(screen);
    txtFracasada->dibujar(screen);
    SDL_Flip(screen);
}

void Pantalla::EscenaEnRecord(const char* nombre) {
    dibujarImg();
    caja->dibujar(screen);
    const int x = anchoJuego / 2;
    fuente->escribirTexto(screen, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 20, "Nuevo record",
                          255, 230, 23, 62, 102, 157, x, 190);
    fuente->escribirTexto(screen, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 17,
                          "Inserte su nombre", 255, 255, 255, 62, 102, 157, x, 220);
    fuente->escribirTexto(screen, TipoFuente::gilgon, Align::alignCentro, VAlign::vAlignCentro, 22, nombre, 255, 255,
                          255, 62, 102, 157, x, 280);
    SDL_Flip(screen);
}

bool Pantalla::EscenaEnIntercom() {
    // The conversation is read on until the tick ends, less a cycle's drawing.
    const unsigned queda = timeLeft();
    const Uint32 limite = SDL_GetTicks() + (queda > margenDibujo ? queda - margenDibujo : 0);
    const bool terminada = intercom->dibujarAnimacion(limite) == 1;
    SDL_SetClipRect(screen, nullptr);
    // Until the conversation shows its first cycle the frozen frame stays
    // shown: with a double buffer a flip would show the frame before it.
    if (!intercom->leyendoConversacion()) SDL_Flip(screen);
    return terminada;
}
