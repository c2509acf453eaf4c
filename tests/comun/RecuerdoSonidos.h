#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

// Decoded samples kept by the bytes they were decoded from, for a test
// program that makes one game after another: put in Audio::decodificador,
// an entry seen again with the same bytes and the same mixer format is not
// decoded again, and its chunk points at the kept samples. Off unless
// turned on; a measure of the game's own memory turns it off.
class RecuerdoSonidos {
public:
    static void activar();
    // Later loads decode again; what is kept stays for chunks made from it.
    static void desactivar();
    // Mix_LoadWAV_RW(rw, 1): the stream is closed in every case.
    static Mix_Chunk* cargar(SDL_RWops* rw);
};
