/*
 * Builds a one-frame layer as large as the area. crearForeground fills a surface that has the
 * screen's pixel layout with a colour and can key that colour out. It then blits an optional
 * picture at one of six placements and stores the result as frame 0. The surface is handed over as
 * it is when it already matches a software screen. Otherwise it goes through
 * FrameObjeto::loadSurface.
 */
#include "ObjetoForeground.h"

#include <algorithm>
#include <cstdio>

#include "LecturaImagen.h"

namespace {

// True when SDL_DisplayFormat would only copy `s`: a software screen of the
// same pixel layout, without a palette. A full-area copy costs milliseconds.
bool enFormatoDePantalla(const SDL_Surface* s) {
    // With no video surface, or with a hardware one, this returns false, so the layer always takes
    // the loadSurface path.
    const SDL_Surface* video = SDL_GetVideoSurface();
    if (!video || (video->flags & SDL_HWSURFACE)) return false;
    const SDL_PixelFormat *a = s->format, *b = video->format;
    return !a->palette && !b->palette && a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask &&
           a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->Amask == b->Amask;
}

}  // namespace

// The layer itself is built once, by crearForeground: a full-area surface
// costs a few milliseconds.
ObjetoForeground::ObjetoForeground(SDL_Surface*, int anchoArea, int altoArea)
    : Objeto(1), ancho(anchoArea), alto(altoArea) {}

void ObjetoForeground::crearForeground(SDL_Surface* screen, int rojo, int verde, int azul, const char* archivo,
                                       int posicion, int /*alpha*/, bool transparente) {
    if (!screen) return;
    // Each channel is raised to at least 10. For example, a script colour of 0, 0, 0 fills with
    // 10, 10, 10.
    rojo = std::max(rojo, 10);
    verde = std::max(verde, 10);
    azul = std::max(azul, 10);
    color = SDL_MapRGB(screen->format, Uint8(rojo), Uint8(verde), Uint8(azul));

    const SDL_PixelFormat* f = screen->format;
    // A zero or negative size gives no surface. The message is then printed and the object's
    // frames stay as they were.
    SDL_Surface* capa = ancho > 0 && alto > 0
                            ? SDL_CreateRGBSurface(SDL_SWSURFACE, ancho, alto, f->BitsPerPixel, f->Rmask,
                                                   f->Gmask, f->Bmask, f->Amask)
                            : nullptr;
    if (!capa) {
        std::printf("El surface no se ha creado\n");
        return;
    }
    SDL_FillRect(capa, nullptr, color);
    // The key covers the whole layer after blitting. Picture pixels that exactly match the fill
    // colour also become transparent.
    if (transparente) SDL_SetColorKey(capa, SDL_SRCCOLORKEY, color);

    if (archivo && *archivo) {
        SDL_Surface* imagen = leerImagen(archivo);
        if (imagen && imagen->w > 0 && imagen->h > 0) {
            int w = imagen->w, h = imagen->h;
            if (posicion == 5) {
                // Tiled over the whole layer, like a mosaic background.
                for (int y = 0; y < alto; y += h)
                    for (int x = 0; x < ancho; x += w) {
                        SDL_Rect d = {Sint16(x), Sint16(y), 0, 0};
                        SDL_BlitSurface(imagen, nullptr, capa, &d);
                    }
            } else {
                int x = 0, y = 0;
                // Unknown positions fall to the default and place the picture at the top-left.
                // Corners can give negative coordinates when the picture is larger than the layer,
                // and the blit clips them.
                switch (posicion) {
                case 0: break;
                case 1: x = ancho - w; break;
                case 2: y = alto - h; break;
                case 3: x = ancho - w; y = alto - h; break;
                // Centred example: a layer 800 wide and a picture 300 wide give 400 - 150 = 250.
                case 4: x = ancho / 2 - w / 2; y = alto / 2 - h / 2; break;
                default: break;
                }
                SDL_Rect d = {Sint16(x), Sint16(y), 0, 0};
                SDL_BlitSurface(imagen, nullptr, capa, &d);
            }
        } else {
            std::printf("No se cargo la imagen: %s\n", archivo);
        }
        // The picture is freed on both paths, since its pixels now live in capa.
        if (imagen) SDL_FreeSurface(imagen);
    }

    FrameObjeto frame;
    // On the matching path the frame takes capa itself. On the other path capa is freed right
    // after loadSurface, so the frame keeps only what loadSurface made from it.
    if (enFormatoDePantalla(capa)) {
        frame.superficie = capa;
    } else {
        frame.loadSurface(capa);
        SDL_FreeSurface(capa);
    }
    // Slot 0 is replaced rather than appended, so calling crearForeground again swaps the layer.
    modificarFrameN(frame, 0);
    setX(0);
    setY(0);
}
