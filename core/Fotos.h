#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "Frame.h"

class Elemento;

// Picture bookkeeping of the objects that own the pictures of their
// sprites: a slot that gets a new picture frees the one it held, and a
// picture shown by many sprites is freed once.
class Fotos {
public:
    // The picture of an archive entry; a frame without picture on failure
    // (the loader has printed its line).
    static Frame cargar(const char* archivo, const char* entrada);
    // Slot i of `e` shows `f`; the picture it held before is freed.
    static void poner(Elemento* e, int i, Frame f);
    // Slot i of `e` shows `f`, a picture that someone else frees.
    static void compartir(Elemento* e, int i, Frame f);
    // Frees the picture of slot i of `e`, if any, and empties the slot.
    static void quitar(Elemento* e, int i);
    // Frees every distinct picture of these sprites once and empties every
    // slot. Null sprites are skipped.
    static void liberar(const std::vector<Elemento*>& sprites);
    // Empties every slot of `e`, adding each picture it showed to `fotos`
    // unless already there; the caller frees them. A null sprite adds none.
    static void apartar(Elemento* e, std::vector<SDL_Surface*>& fotos);
    // Reads one archive entry whole: its bytes, exactly as many as the entry
    // holds. False, after printing `mensaje` (formatted with the archive and
    // the entry), when it cannot be read.
    static bool leer(const char* archivo, const char* entrada, const char* mensaje, std::string& bytes);
};
