/*
 * Builds frames from pictures this object keeps and frees on destruction, numbering the pictures
 * across all llenar calls so that colorDe of a picture's number is the colour of its frame.
 */
#include "Laminas.h"

#include "Ayudas.h"

namespace enemigos {

Laminas::~Laminas() {
    for (SDL_Surface* s : superficies_) SDL_FreeSurface(s);
}

// Example: i = 65 gives red 0x23, green 0xED, blue 0x40.
Uint32 Laminas::colorDe(int i) { return Uint32(0x20 + 3 * (i % 64)) << 16 | Uint32(0xF0 - 3 * (i / 64)) << 8 | 0x40; }

void Laminas::llenar(Elemento& e, int n, int w, int h) {
    for (int k = 0; k < n; k++) {
        const int i = int(superficies_.size());
        SDL_Surface* s = ayudas::laminaAlfa(w, h, {1, 1, Uint16(w - 2), Uint16(h - 2)}, colorDe(i));
        superficies_.push_back(s);
        Frame f;
        f.loadSurface(s);
        e.addFrame(f);
    }
}

}  // namespace enemigos
