// The one way every picture of the game is decoded. SDL_image's PNG reader
// does not check its reads: a PNG whose data ends inside a chunk may keep
// libpng reading for good. Such data is refused before the decoder sees it.
#pragma once
#include <SDL.h>

// The picture at the stream's current position, as IMG_Load_RW(rw, 0) gives
// it; the stream stays open. PNG data whose chunks do not all lie within
// the stream up to IEND is refused: null, with the reason in SDL_GetError().
SDL_Surface* leerImagen(SDL_RWops* rw);
// The same from a file, as IMG_Load(fichero) gives it.
SDL_Surface* leerImagen(const char* fichero);
